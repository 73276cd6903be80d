// Class Progress: the teacher's view of the class from the learners' progress files, those of
// the class folder the computers share and any opened or dropped here: one row a learner, the
// keys the class misses most with a drill on them, one learner's figures read only, the class
// printed on one sheet or exported as a spreadsheet. Reading the files changes nothing kept on
// this computer.
import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { weakestOutputs } from '../core/progress/analysis';
import { classCsv, classCsvName, sortRows, type ClassOrder, type ClassRow } from '../core/progress/classProgress';
import { formatWhen } from '../core/progress/analysis';
import { pageHref } from '../frame/platform';
import { downloadText } from '../frame/progressFiles';
import { ScreenPage, TopBar } from '../frame/TopBar';
import { usePrintLight } from '../frame/usePrintLight';
import { pageTitle } from '../routes';
import { weakLessonHref } from '../shared/practice/weakLink';
import { HeatMap } from '../shared/progress/HeatMap';
import { ClassSource } from './ClassSource';
import { ClassTable } from './ClassTable';
import { LearnerDetail, type OpenLearner } from './LearnerDetail';
import { CLASS_DRAWN_MARK, useClassReading } from './useClassReading';
import '../shared/progress/progress.css';
import './class.css';

/** Dropping files anywhere on the page reads them; the frame's own drop (a word list) does not see them. */
function useDroppedFiles(open: (files: readonly File[]) => void) {
  useEffect(() => {
    const carriesFiles = (event: DragEvent) => event.dataTransfer?.types.includes('Files') ?? false;
    const over = (event: DragEvent) => {
      if (carriesFiles(event)) event.preventDefault();
    };
    const drop = (event: DragEvent) => {
      if (!carriesFiles(event)) return;
      event.preventDefault();
      open([...(event.dataTransfer?.files ?? [])]);
    };
    window.addEventListener('dragover', over, true);
    window.addEventListener('drop', drop, true);
    return () => {
      window.removeEventListener('dragover', over, true);
      window.removeEventListener('drop', drop, true);
    };
  }, [open]);
}

export default function ClassPage() {
  usePrintLight();
  const reading = useClassReading();
  const { view } = reading;
  const [order, setOrder] = useState<ClassOrder>({ column: 'name', descending: false });
  const [shown, setShown] = useState<OpenLearner | null>(null);
  const [printedAt, setPrintedAt] = useState(() => Date.now());
  const fileInput = useRef<HTMLInputElement>(null);
  useDroppedFiles(reading.open);

  const summary = view.summary;
  const rows = useMemo(() => (summary ? sortRows(summary.rows, order) : []), [summary, order]);
  const drill = useMemo(() => (summary ? weakestOutputs(summary.keys) : []), [summary]);
  const [seed] = useState(() => Date.now() >>> 0);

  useEffect(() => {
    if (view.status !== 'ready') return undefined;
    // The frame after the one that shows the table.
    const frame = requestAnimationFrame(() => requestAnimationFrame(() => performance.mark(CLASS_DRAWN_MARK)));
    return () => cancelAnimationFrame(frame);
  }, [view]);

  useEffect(() => {
    const before = () => setPrintedAt(Date.now());
    window.addEventListener('beforeprint', before);
    return () => window.removeEventListener('beforeprint', before);
  }, []);

  const openLearner = (row: ClassRow) => {
    void reading.learner(row.key).then((figures) => figures.progress && setShown({ row, progress: figures.progress }));
  };

  const exportCsv = () => {
    const at = Date.now();
    downloadText(classCsvName(at), classCsv(rows), 'text/csv;charset=utf-8');
  };

  const reading_ = view.status === 'reading';
  return (
    <ScreenPage class="prog-page class-page">
      <TopBar backHref="/" backLabel="Home" title={pageTitle('/class/')}>
        <button type="button" class="modern-button button-secondary class-print" onClick={() => window.print()}>
          Print…
        </button>
      </TopBar>
      <div
        class="page-body prog-body class-body"
        data-status={view.status}
        data-learners={summary?.rows.length ?? 0}
        data-refused={summary?.refused.length ?? 0}
      >
        {shown ? (
          <LearnerDetail learner={shown} onBack={() => setShown(null)} />
        ) : (
          <div class="prog-grid class-grid">
            <p class="class-printed">Printed {formatWhen(printedAt)}</p>
            <ClassSource folder={reading.folder} />
            <div class="class-tools">
              <button
                type="button"
                class="modern-button button-secondary"
                onClick={reading.refresh}
                disabled={reading_}
              >
                Refresh
              </button>
              <button type="button" class="modern-button button-secondary" onClick={() => fileInput.current?.click()}>
                Open Files…
              </button>
              <button
                type="button"
                class="modern-button button-secondary"
                onClick={exportCsv}
                disabled={rows.length === 0}
              >
                Export CSV…
              </button>
              <input
                ref={fileInput}
                type="file"
                multiple
                accept=".json,application/json"
                class="class-file-input"
                aria-label="Progress files"
                onChange={(event) => {
                  const input = event.currentTarget;
                  const files = [...(input.files ?? [])];
                  input.value = '';
                  if (files.length > 0) reading.open(files);
                }}
              />
              <span class="class-count" role="status">
                {reading_
                  ? view.total > 0
                    ? `Reading ${view.done} of ${view.total} files…`
                    : 'Reading…'
                  : `${rows.length} ${rows.length === 1 ? 'learner' : 'learners'} from ${summary?.files ?? 0} ${summary?.files === 1 ? 'file' : 'files'}`}
              </span>
            </div>
            {summary && summary.refused.length > 0 && (
              <section class="prog-card class-refused" aria-labelledby="class-refused-title">
                <h2 id="class-refused-title" class="prog-card-title">
                  {summary.refused.length === 1
                    ? '1 file was not read'
                    : `${summary.refused.length} files were not read`}
                </h2>
                <ul class="class-refused-list">
                  {summary.refused.map((file) => (
                    <li key={`${file.source}\n${file.name}`}>
                      <bdi>{file.text}</bdi>
                    </li>
                  ))}
                </ul>
              </section>
            )}
            {rows.length > 0 ? (
              <>
                <ClassTable rows={rows} order={order} onSort={setOrder} onOpen={openLearner} now={summary!.now} />
                <HeatMap keys={summary!.keys} title="Keys the Class Misses">
                  {drill.length > 0 && (
                    <div class="class-drill">
                      <span class="class-drill-keys">
                        Weakest over the class:{' '}
                        {drill.map((w) => (
                          <span key={w.output} class="karen-font class-drill-key">
                            {w.output}
                          </span>
                        ))}
                      </span>
                      <a
                        class="modern-button button-primary class-practise"
                        href={pageHref(weakLessonHref(drill, seed))}
                      >
                        Practise these
                      </a>
                    </div>
                  )}
                </HeatMap>
              </>
            ) : (
              !reading_ && <p class="class-empty">No learner’s progress has been read yet.</p>
            )}
          </div>
        )}
      </div>
    </ScreenPage>
  );
}
