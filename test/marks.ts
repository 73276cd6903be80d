// Highlight ranges for the unit tests: the simulated DOM has no CSS.highlights,
// so a small stand-in registry records what the page puts in it.
import { vi } from 'vitest';
import { MARK_HIGHLIGHTS } from '../app/core/ui/MarkedText';
import type { MarkRun, MarkState } from '../app/core/ui/markRuns';

/** Runs as "state:text", in order. */
export function renderRuns(target: string, runs: readonly MarkRun[]): string {
  return runs.map(({ state, start, end }) => `${state}:${target.slice(start, end)}`).join(' ');
}

class StandInRange {
  readonly startContainer: Node;
  readonly startOffset: number;
  readonly endOffset: number;
  constructor(init: StaticRangeInit) {
    this.startContainer = init.startContainer;
    this.startOffset = init.startOffset;
    this.endOffset = init.endOffset;
  }
}

/**
 * Installs a stand-in registry (undone by vi.unstubAllGlobals) and returns a
 * reader: the texts of the ranges in the state's highlight, in document order.
 */
export function installHighlights(): (state: MarkState) => string[] {
  const registry = new Map<string, Set<StandInRange>>();
  vi.stubGlobal('CSS', { highlights: registry });
  vi.stubGlobal('Highlight', Set);
  vi.stubGlobal('StaticRange', StandInRange);
  return (state) => {
    const ranges = [...(registry.get(MARK_HIGHLIGHTS[state]) ?? [])];
    const inOrder = (a: StandInRange, b: StandInRange) =>
      a.startContainer === b.startContainer
        ? a.startOffset - b.startOffset
        : a.startContainer.compareDocumentPosition(b.startContainer) & Node.DOCUMENT_POSITION_FOLLOWING
          ? -1
          : 1;
    return ranges.sort(inOrder).map((r) => (r.startContainer as Text).data.slice(r.startOffset, r.endOffset));
  };
}
