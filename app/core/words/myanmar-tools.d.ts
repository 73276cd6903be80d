// The package ships its Node build without type declarations.
declare module 'myanmar-tools/build_node/zawgyi_detector.js' {
  export class ZawgyiDetector {
    /** The probability that the text is Zawgyi rather than Unicode; -Infinity without Myanmar characters. */
    getZawgyiProbability(input: string): number;
  }
}

declare module 'myanmar-tools/build_node/zawgyi_converter.js' {
  export class ZawgyiConverter {
    unicodeToZawgyi(input: string): string;
    zawgyiToUnicode(input: string): string;
  }
}
