// Why a packed file (a workbook, a document) cannot be read. The readers throw it from deep in
// an archive or its XML; the import catches it once and words it for the file and its use.

export type FaultReason =
  /** Cut short, or a part that does not unpack or parse. */
  | 'damaged'
  /** Locked with a password to open it. */
  | 'locked'
  /** Would unpack to more than any workbook or document: refused before it is unpacked. */
  | 'bomb'
  /** XML with a document type declaration, whose entities could expand without end. */
  | 'doctype'
  /** A part packed or written in a way the program does not read. */
  | 'unsupported';

export class FileFault extends Error {
  constructor(
    readonly reason: FaultReason,
    /** What was found, as the end of a sentence about the file ("its part "x" is broken"); may be empty. */
    readonly detail: string,
  ) {
    super(detail || reason);
    this.name = 'FileFault';
  }
}
