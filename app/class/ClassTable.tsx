// The class, one row a learner, sorted by any column: a column's heading is a button that sorts
// by it, and sorts the other way when pressed again. A learner's name opens their figures.
import type { ComponentChildren } from 'preact';
import { formatDay, formatDuration, keyLabel } from '../core/progress/analysis';
import {
  RECENT_DAYS,
  SPEED_SESSIONS,
  type ClassColumn,
  type ClassOrder,
  type ClassRow,
  type Trend,
} from '../core/progress/classProgress';

interface Column {
  readonly id: ClassColumn;
  readonly label: string;
  /** Said after the heading's own words, for what the figure is. */
  readonly note?: string;
  readonly numeric: boolean;
  /** The way it sorts first: the most first, or A to Z. */
  readonly firstDescending: boolean;
}

export const COLUMNS: readonly Column[] = [
  { id: 'name', label: 'Learner', numeric: false, firstDescending: false },
  { id: 'lastActive', label: 'Last Active', numeric: false, firstDescending: true },
  { id: 'recent', label: `Practice, ${RECENT_DAYS} Days`, numeric: true, firstDescending: true },
  { id: 'all', label: 'Practice in All', numeric: true, firstDescending: true },
  { id: 'sessions', label: 'Sessions', numeric: true, firstDescending: true },
  { id: 'speed', label: 'WPM', note: `median of the last ${SPEED_SESSIONS}`, numeric: true, firstDescending: true },
  {
    id: 'accuracy',
    label: 'Accuracy',
    note: `median of the last ${SPEED_SESSIONS}`,
    numeric: true,
    firstDescending: true,
  },
  { id: 'trend', label: 'Trend', numeric: false, firstDescending: true },
  { id: 'weakest', label: 'Weakest Keys', numeric: false, firstDescending: true },
  { id: 'inPlay', label: 'Keys in Play', note: 'adaptive practice', numeric: true, firstDescending: true },
];

const two = (n: number) => String(n).padStart(2, '0');

/** "4 Jan, 09:05", with the year where it is not this one's ("4 Jan 2026"). */
export function lastActiveText(ms: number, now: number): string {
  const d = new Date(ms);
  if (d.getFullYear() !== new Date(now).getFullYear()) return `${formatDay(ms)} ${d.getFullYear()}`;
  return `${formatDay(ms)}, ${two(d.getHours())}:${two(d.getMinutes())}`;
}

/** Practice time to the minute ("36 min", "3 h 57 min"), or to the second under one. */
export function practiceText(ms: number): string {
  return formatDuration(ms < 60_000 ? ms : Math.round(ms / 60_000) * 60_000);
}

/** "⇧6" for Shift + 6: three keys side by side in a narrow column. */
const shortKey = ({ key, shift }: { key: string; shift: boolean }) => `${shift ? '\u21E7' : ''}${key.toUpperCase()}`;

const ARROWS: Record<Trend['direction'], string> = { up: '\u2191', down: '\u2193', steady: '\u2192' };

export function trendText(trend: Trend | null): { arrow: string; said: string } {
  if (trend === null) return { arrow: '–', said: 'too few sessions for a trend' };
  const change = Math.round(trend.change * 10) / 10;
  const by = `${Math.abs(change)} WPM`;
  const said =
    trend.direction === 'up'
      ? `up ${by}`
      : trend.direction === 'down'
        ? `down ${by}`
        : `steady (${change > 0 ? '+' : ''}${change} WPM)`;
  return { arrow: ARROWS[trend.direction], said };
}

function Cell({ numeric, children }: { numeric?: boolean; children: ComponentChildren }) {
  return <td class={numeric ? 'prog-num' : undefined}>{children}</td>;
}

export interface ClassTableProps {
  rows: readonly ClassRow[];
  order: ClassOrder;
  onSort: (order: ClassOrder) => void;
  onOpen: (row: ClassRow) => void;
  /** When the class was read, for the dates' year. */
  now: number;
}

export function ClassTable({ rows, order, onSort, onOpen, now }: ClassTableProps) {
  const sortBy = (column: Column) =>
    onSort({
      column: column.id,
      descending: order.column === column.id ? !order.descending : column.firstDescending,
    });
  return (
    <div class="prog-table-box class-table-box" tabIndex={0} role="region" aria-labelledby="class-table-title">
      <table class="prog-table class-table">
        <caption id="class-table-title" class="sr-only">
          The class, one row a learner
        </caption>
        <thead>
          <tr>
            {COLUMNS.map((column) => (
              <th
                key={column.id}
                scope="col"
                class={column.numeric ? 'prog-num' : undefined}
                aria-sort={order.column === column.id ? (order.descending ? 'descending' : 'ascending') : undefined}
                data-column={column.id}
              >
                <button type="button" class="class-sort" onClick={() => sortBy(column)}>
                  {column.label}
                  {column.note && <span class="sr-only">, {column.note}</span>}
                  <span class="class-sort-mark" aria-hidden="true">
                    {order.column === column.id ? (order.descending ? '\u25BC' : '\u25B2') : ''}
                  </span>
                </button>
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => {
            const trend = trendText(row.trend);
            return (
              <tr key={row.key} data-learner={row.name}>
                <th scope="row" class="class-name">
                  <button type="button" class="class-open karen-font" onClick={() => onOpen(row)}>
                    <bdi>{row.name}</bdi>
                  </button>
                  {row.computers > 1 && <span class="class-computers">{row.computers} computers</span>}
                </th>
                <Cell>{row.lastActive === null ? '–' : lastActiveText(row.lastActive, now)}</Cell>
                <Cell numeric>{practiceText(row.recentMs)}</Cell>
                <Cell numeric>{practiceText(row.allMs)}</Cell>
                <Cell numeric>{row.sessions}</Cell>
                <Cell numeric>{row.speed ?? '–'}</Cell>
                <Cell numeric>{row.accuracy === null ? '–' : `${row.accuracy}%`}</Cell>
                <td class={`class-trend class-trend-${row.trend?.direction ?? 'none'}`} title={trend.said}>
                  <span aria-hidden="true">{trend.arrow}</span>
                  <span class="sr-only">{trend.said}</span>
                </td>
                <td class="class-weak">
                  {row.weakest.length === 0
                    ? '–'
                    : row.weakest.map((w) => (
                        <span key={w.output} class="class-weak-key" title={keyLabel(w)} data-output={w.output}>
                          <span class="karen-font">{w.output}</span>
                          <span class="class-weak-latin" aria-hidden="true">
                            {shortKey(w)}
                          </span>
                          <span class="sr-only">{keyLabel(w)}</span>
                        </span>
                      ))}
                </td>
                <Cell numeric>{row.inPlay === null ? '–' : row.inPlay.length}</Cell>
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
