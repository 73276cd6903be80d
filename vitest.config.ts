import { defineConfig } from 'vitest/config';
import preact from '@preact/preset-vite';
import { versionDefine } from './tools/version.ts';

export default defineConfig({
  plugins: [preact({ prerender: { enabled: false } })],
  define: versionDefine(import.meta.dirname),
  test: {
    include: ['app/**/*.test.{ts,tsx}', 'tools/**/*.test.ts'],
    environment: 'node',
  },
});
