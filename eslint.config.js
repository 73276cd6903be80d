// Lint rules for the page code, tools, tests and benchmarks.
import js from '@eslint/js';
import prettier from 'eslint-config-prettier';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';

// The direction of imports: pages -> shared pieces (app/shared, app/frame) -> core, and
// inside core each layer only on the ones before it. Written as patterns on the import
// path, so each folder's depth is spelled out here once. Tests keep to the same direction;
// the fixtures under test/ are outside app and open to all.
// Storage (timeouts, ids, opening a database) is under every store, and files (zip archives,
// workbooks, documents) under the imports; texts sit beside words, practice learns from
// progress, and ui, which draws what the others give, comes last.
const CORE_LAYERS = ['storage', 'files', 'keyboard', 'input', 'typing', 'words', 'texts', 'progress', 'practice', 'ui'];
const PAGES = ['learn', 'learn-typing', 'dictionary', 'practice', 'game', 'progress', 'not-found', 'help'];
const GAMES = ['bird', 'car', 'dictionary', 'fruit-ninja', 'normal', 'underwater'];

const alternatives = (names) => `(${names.join('|')})(/|$)`;
const restrict = (files, patterns) => ({
  files,
  rules: { 'no-restricted-imports': ['error', { patterns }] },
});

const layerRules = [
  ...CORE_LAYERS.map((layer, i) =>
    restrict(
      [`app/core/${layer}/**/*.{ts,tsx}`],
      [
        ...(i + 1 < CORE_LAYERS.length
          ? [
              {
                regex: `^\\.\\./${alternatives(CORE_LAYERS.slice(i + 1))}`,
                message: `core/${layer} comes before that layer.`,
              },
            ]
          : []),
        // The route table is data with no imports: what each page is called and what its sessions measure.
        { regex: '^\\.\\./\\.\\./(?!routes$)[^.]', message: 'Core imports nothing outside core but the route table.' },
      ],
    ),
  ),
  restrict(
    ['app/shared/*/*.{ts,tsx}'],
    [{ regex: `^\\.\\./\\.\\./${alternatives(PAGES)}`, message: 'Shared pieces import core, never a page.' }],
  ),
  restrict(
    ['app/frame/*.{ts,tsx}'],
    [{ regex: `^\\.\\./${alternatives(PAGES)}`, message: 'The frame imports core, never a page.' }],
  ),
  ...PAGES.map((page) => {
    const others = PAGES.filter((p) => p !== page);
    return restrict(
      [`app/${page}/*.{ts,tsx}`, `app/${page}/**/*.{ts,tsx}`],
      [
        {
          regex: `^(\\.\\./)+${alternatives(others)}`,
          message: `A page imports core and shared pieces, never another page.`,
        },
      ],
    );
  }),
  ...GAMES.map((game) =>
    restrict(
      [`app/game/${game}/**/*.{ts,tsx}`],
      [
        {
          regex: `^\\.\\./${alternatives(GAMES.filter((g) => g !== game))}`,
          message: 'A game never imports another game.',
        },
        {
          regex: `^\\.\\./\\.\\./${alternatives(PAGES)}`,
          message: 'A game imports core and shared pieces, never a page.',
        },
      ],
    ),
  ),
];

export default tseslint.config(
  {
    ignores: [
      'node_modules/',
      'build/',
      'build-*/',
      'out/',
      'out-web/',
      '.ssr*/',
      '.toolchain/',
      'e2e/artifacts/',
      'web-e2e/artifacts/',
    ],
  },
  js.configs.recommended,
  tseslint.configs.recommendedTypeChecked,
  {
    languageOptions: {
      globals: { ...globals.browser, ...globals.node },
      parserOptions: { projectService: true, tsconfigRootDir: import.meta.dirname },
    },
    // The plugin's presets add the React Compiler's rules, which know refs and state only
    // from 'react' imports and so misread every preact/hooks ref; the two hooks rules work by name.
    plugins: { 'react-hooks': reactHooks },
    rules: {
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'error',
      '@typescript-eslint/no-floating-promises': [
        'error',
        // preact's act() flushes synchronously for a synchronous callback; its promise carries nothing.
        { allowForKnownSafeCalls: [{ from: 'package', name: 'act', package: 'preact/test-utils' }] },
      ],
    },
  },
  {
    files: ['**/*.test.ts', '**/*.test.tsx'],
    rules: {
      // Fakes stand in for async interfaces (fetch, json) without awaiting anything.
      '@typescript-eslint/require-await': 'off',
      // vitest's asymmetric matchers (expect.any, expect.stringContaining) are typed any.
      '@typescript-eslint/no-unsafe-assignment': 'off',
      '@typescript-eslint/no-unsafe-return': 'off',
      // Some cases reject with a non-Error on purpose, to check the fallbacks.
      '@typescript-eslint/prefer-promise-reject-errors': 'off',
    },
  },
  ...layerRules,
  { files: ['**/*.js', '**/*.mjs'], extends: [tseslint.configs.disableTypeChecked] },
  prettier,
);
