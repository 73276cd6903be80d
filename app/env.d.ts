/// <reference types="vite/client" />

interface ImportMetaEnv {
  /** The program's version, from the build. */
  readonly VELMORA_VERSION: string;
}
