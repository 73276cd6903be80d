// The heat map's figures as a table, for reading exactly and for the keyboard:
// the tooltips on the keys reach neither.
import { keyFigureRows } from '../../core/progress/analysis';
import type { KeyTallies } from '../../core/progress/keyStats';

export function KeyFigures({ keys }: { keys: KeyTallies }) {
  const rows = keyFigureRows(keys);
  if (rows.length === 0) return null;
  return (
    <section class="prog-card prog-keyfig" aria-labelledby="prog-keyfig-title">
      <div class="prog-card-head">
        <h2 id="prog-keyfig-title" class="prog-card-title">
          Key Figures
        </h2>
        <span class="prog-card-note">Most often wrong first</span>
      </div>
      {/* Focusable, so that the keyboard can scroll a long table. */}
      <div class="prog-table-box" tabIndex={0} role="region" aria-labelledby="prog-keyfig-title">
        <table class="prog-table">
          <thead>
            <tr>
              <th scope="col">Key</th>
              <th scope="col">Output</th>
              <th scope="col" class="prog-num">
                Presses
              </th>
              <th scope="col" class="prog-num">
                Wrong
              </th>
              <th scope="col" class="prog-num">
                % Wrong
              </th>
              <th scope="col" class="prog-num">
                Mean Time
              </th>
            </tr>
          </thead>
          <tbody>
            {rows.map((r) => (
              <tr key={r.output} data-output={r.output}>
                <th scope="row" class="prog-nowrap">
                  {r.key}
                </th>
                <td class="karen-font prog-glyph">{r.output}</td>
                <td class="prog-num">{r.presses}</td>
                <td class="prog-num">{r.wrong}</td>
                <td class="prog-num">{r.wrongShare}</td>
                <td class="prog-num">{r.meanTime}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </section>
  );
}
