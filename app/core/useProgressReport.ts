// The one way a typing page reports to the learner's progress. `report` returns
// what the part shows now: its target, typed text and counts (pages with one
// expected next output) and its session (exercise, word run or round). It is
// read around each key press and after each render; the page computes nothing.
import { useEffect, useLayoutEffect, useRef } from 'preact/hooks';
import { PartReporter, documentRecorder, type ProgressReport } from './progress/progressRecorder';

export type { ProgressReport } from './progress/progressRecorder';

export function useProgressReport(page: string, report: () => ProgressReport): void {
  const latestRef = useRef(report);
  // Current by the time any later event is handled.
  useLayoutEffect(() => {
    latestRef.current = report;
  });
  const partRef = useRef<PartReporter | null>(null);

  useEffect(() => {
    const reporter = new PartReporter(page, () => latestRef.current(), documentRecorder());
    partRef.current = reporter;
    window.addEventListener('keydown', reporter.onKeyDown, true);
    return () => {
      window.removeEventListener('keydown', reporter.onKeyDown, true);
      reporter.close();
      partRef.current = null;
    };
  }, [page]);

  // Sessions also end without a key (a round's clock): look after every render.
  useEffect(() => partRef.current?.rendered());
}
