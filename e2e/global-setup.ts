import { existsSync } from 'node:fs';
import { TEST_BINARY } from './harness';

export default function setup() {
  if (!existsSync(TEST_BINARY)) throw new Error(`${TEST_BINARY} is missing: build the project first`);
}
