// The choice of the activity My Progress shows: all of them, or one alone (My Texts apart
// from the lessons). The totals, the charts and the recent sessions follow it; the keys are
// tallied over every activity.
import type { ActivityEntry } from '../../routes';

export const ALL_ACTIVITIES = 'All activities';

export interface ActivityFilterProps {
  activities: readonly ActivityEntry[];
  /** The page of the activity shown, or null for all. */
  shown: string | null;
  onChange: (page: string | null) => void;
}

export function ActivityFilter({ activities, shown, onChange }: ActivityFilterProps) {
  return (
    <div class="prog-filter">
      <label class="prog-filter-label" for="prog-activity">
        Activity
      </label>
      <select
        id="prog-activity"
        class="modern-select"
        value={shown ?? ''}
        onChange={(event) => onChange(event.currentTarget.value || null)}
      >
        <option value="">{ALL_ACTIVITIES}</option>
        {activities.map((activity) => (
          <option key={activity.page} value={activity.page}>
            {activity.title}
          </option>
        ))}
      </select>
      {shown !== null && <span class="prog-filter-note">The keyboard and key figures count every activity.</span>}
    </div>
  );
}
