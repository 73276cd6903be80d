import { defineConfig } from 'vitest/config';
import preact from '@preact/preset-vite';
import { programVersion } from './tools/version.ts';

export default defineConfig({
  plugins: [preact({ prerender: { enabled: false } })],
  define: { 'import.meta.env.VELMORA_VERSION': JSON.stringify(programVersion(import.meta.dirname)) },
  test: {
    include: ['app/**/*.test.{ts,tsx}', 'tools/**/*.test.ts'],
    environment: 'node',
  },
});
