// The latest sessions one by one, newest first: what the totals and charts add up.
import { recentSessionRows } from '../../core/progress/analysis';
import type { SessionRecord } from '../../core/progress/keyStats';

export const RECENT_SESSIONS = 20;

export function RecentSessions({ sessions }: { sessions: readonly SessionRecord[] }) {
  const rows = recentSessionRows(sessions, RECENT_SESSIONS);
  if (rows.length === 0) return null;
  return (
    <section class="prog-card prog-sessions" aria-labelledby="prog-sessions-title">
      <div class="prog-card-head">
        <h2 id="prog-sessions-title" class="prog-card-title">
          Recent Sessions
        </h2>
        <span class="prog-card-note">
          {sessions.length > RECENT_SESSIONS ? `Latest ${RECENT_SESSIONS} of ${sessions.length}` : 'Newest first'}
        </span>
      </div>
      <div class="prog-table-box" tabIndex={0} role="region" aria-labelledby="prog-sessions-title">
        <table class="prog-table">
          <thead>
            <tr>
              <th scope="col">Date and Time</th>
              <th scope="col">Activity</th>
              <th scope="col" class="prog-num">
                Active Time
              </th>
              <th scope="col" class="prog-num">
                WPM
              </th>
              <th scope="col" class="prog-num">
                Accuracy
              </th>
              <th scope="col">State</th>
            </tr>
          </thead>
          <tbody>
            {rows.map((r) => (
              <tr key={r.id}>
                <th scope="row">{r.when}</th>
                <td>{r.activity}</td>
                <td class="prog-num">{r.active}</td>
                <td class="prog-num">{r.speed}</td>
                <td class="prog-num">{r.accuracy}</td>
                <td>{r.state}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </section>
  );
}
