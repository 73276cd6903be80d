// Runs a reader's fuzzer inside the unit tests: a fixed seed there, a random one (printed) when
// VELMORA_FUZZ_SEED=random, as `npm run fuzz` sets it; a budget of time per reader, longer on
// demand (VELMORA_FUZZ_SECONDS); the figures printed; a failing input saved under
// test/fuzz/found/ and answered again by every later run.
//
// VELMORA_FUZZ_PLANT=1 turns each fuzzer's planted fault on (a reader made to throw on one rare
// input, mocked in by its test file) and passes only when the fuzzer finds it within its budget.
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import fc from 'fast-check';
import { expect, test } from 'vitest';
import type { FuzzFile } from './inputs';

/** The seed of the test command: the same inputs every run. */
const FIXED_SEED = 61_803;
/** Each reader's share of the test command's minute. */
const DEFAULT_SECONDS = 5;
/** An input is answered within this, on a second try where the first was slowed by the machine. */
const ANSWER_MS = 1000;

export const planting = process.env.VELMORA_FUZZ_PLANT === '1';
/** What a planted fault throws. */
export const PLANTED = 'planted fault';

function seedOfRun(): number {
  const given = process.env.VELMORA_FUZZ_SEED;
  if (given === 'random') return Math.floor(Math.random() * 0x7fffffff);
  return given === undefined || given === '' ? FIXED_SEED : Number(given);
}

const seconds = () => Number(process.env.VELMORA_FUZZ_SECONDS ?? DEFAULT_SECONDS);
const FOUND = join(import.meta.dirname, 'found');
const figure = (n: number) => n.toLocaleString('en-US');

export interface Reader {
  /** What it reads, as the figures name it: "word lists in CSV". */
  readonly name: string;
  /** Its folder of saved inputs under test/fuzz/found/. */
  readonly slug: string;
  readonly input: fc.Arbitrary<FuzzFile>;
  /** Reads the file and checks the answer, true when it was taken in; throws with what was wrong. */
  answer(file: FuzzFile): boolean;
}

/** Answers the file, and fails one answered too slowly twice over. */
function timedAnswer(reader: Reader, file: FuzzFile): boolean {
  for (let attempt = 0; ; attempt++) {
    const start = performance.now();
    const taken = reader.answer(file);
    const ms = performance.now() - start;
    if (ms <= ANSWER_MS) return taken;
    if (attempt === 1) throw new Error(`answered in ${Math.round(ms)} ms, more than ${ANSWER_MS} ms`);
  }
}

/** Keeps a failing input where later runs answer it again (a planted fault's in a temporary folder). */
function save(reader: Reader, file: FuzzFile): string {
  const folder = planting ? mkdtempSync(join(tmpdir(), `velmora-fuzz-${reader.slug}-`)) : join(FOUND, reader.slug);
  mkdirSync(folder, { recursive: true });
  const hash = createHash('sha256').update(file.bytes).digest('hex').slice(0, 12);
  // The file's own name ends the fixture's, since the readers go by its extension.
  const path = join(folder, `${hash}-${file.name.replace(/[^\w.-]/g, '_')}`);
  writeFileSync(path, file.bytes);
  return path;
}

/** The inputs earlier runs saved for a reader. */
function saved(slug: string): FuzzFile[] {
  const folder = join(FOUND, slug);
  if (!existsSync(folder)) return [];
  return readdirSync(folder).map((entry) => ({
    name: entry.replace(/^[0-9a-f]{12}-/, ''),
    bytes: new Uint8Array(readFileSync(join(folder, entry))),
  }));
}

const describeFile = (file: FuzzFile) =>
  `${file.name}, ${figure(file.bytes.length)} bytes, starting ${JSON.stringify(new TextDecoder().decode(file.bytes.subarray(0, 80)))}`;

/** The reader's fuzz run, and a test that answers every input a run saved. */
export function fuzz(reader: Reader) {
  const budget = seconds() * 1000;
  test(
    `${reader.name}: random and mutated files are answered with an accepted list or the reader's own refusal`,
    () => {
      const seed = seedOfRun();
      const start = performance.now();
      let taken = 0;
      const details = fc.check(
        fc.property(reader.input, (file) => {
          if (timedAnswer(reader, file)) taken++;
        }),
        { seed, numRuns: Number.MAX_SAFE_INTEGER, interruptAfterTimeLimit: budget, endOnFailure: planting },
      );
      const took = ((performance.now() - start) / 1000).toFixed(1);
      const findings = details.failed ? 1 : 0;
      console.log(
        `fuzz ${reader.name}: ${figure(details.numRuns)} inputs in ${took} s (${figure(taken)} taken in, ` +
          `the rest refused), seed ${seed}, ${findings} findings` +
          (planting && details.failed ? ` (the planted fault, at input ${figure(details.numRuns)})` : ''),
      );
      if (planting) {
        expect(details.failed, `the planted fault was not found in ${figure(details.numRuns)} inputs`).toBe(true);
        expect(String(details.errorInstance)).toContain(PLANTED);
        return;
      }
      if (!details.failed || details.counterexample === null) return;
      const [file] = details.counterexample;
      const path = save(reader, file);
      throw new Error(
        `${reader.name}: ${describeFile(file)}\nfailed with ${String(details.errorInstance)}\n` +
          `saved as ${path}; seed ${seed}, path ${details.counterexamplePath}`,
      );
    },
    budget * 3 + 60_000,
  );

  test.skipIf(planting)(`${reader.name}: every input a fuzz run saved is answered`, () => {
    for (const file of saved(reader.slug)) {
      try {
        timedAnswer(reader, file);
      } catch (error) {
        throw new Error(`${describeFile(file)}: ${String(error)}`, { cause: error });
      }
    }
  });
}
