// Help › Progress File Format: what a progress file holds, member by member, how the class page
// reads a class's files, and what it refuses, with an example written by the program's own writer.
import { pageTitle } from '../../routes';
import { ScreenPage, TopBar } from '../../frame/TopBar';
import { BROWSER_EDITION } from '../../frame/platform';
import {
  PROGRESS_FILE_FORMAT,
  PROGRESS_FILE_LIMITS,
  PROGRESS_FILE_MAX_BYTES,
  PROGRESS_FILE_SUFFIX,
  PROGRESS_FILE_VERSION,
  progressFileText,
} from '../../core/progress/progressFile';
import { HISTORY_LIMIT } from '../../core/progress/progressStore';
import '../../shared/help/help.css';

const KA = '\u1000';
const EXAMPLE = progressFileText({
  program: '1.0.0',
  exportedAt: Date.UTC(2026, 4, 1, 9, 30),
  machine: '3fa29c0d11be4e27',
  learner: { id: 'learner-1', name: 'Naw Paw' },
  keys: { [KA]: { accepted: 41, refused: 3, timed: 38, timeMs: 11_210 } },
  sessions: [
    {
      id: 'mo3f1k2-4-1x9f2k',
      kind: 'typing',
      page: '/learn/',
      startedAt: Date.UTC(2026, 4, 1, 9, 0),
      durationMs: 48_210,
      activeMs: 46_900,
      finished: true,
      chars: 44,
      accepted: 44,
      refused: 3,
      accuracy: 94,
      wpm: 11,
    },
  ],
  inPlay: [KA, '\u1011'],
});

const number = (n: number) => n.toLocaleString('en-US');

const MEMBERS: readonly [string, string][] = [
  ['format', `Always "${PROGRESS_FILE_FORMAT}": what tells a progress file from any other JSON file.`],
  [
    'version',
    `${PROGRESS_FILE_VERSION}, the version of the format. A program refuses a file of a newer version than it reads, and says to update it.`,
  ],
  ['program', 'The version of the program that wrote the file.'],
  ['exportedAt', 'When the file was written, as a date and time in UTC (ISO 8601).'],
  [
    'machine',
    'The computer’s id: 16 hexadecimal digits made at random the first time, which tell the files of one learner on several computers apart.',
  ],
  ['learner', 'The learner’s id on that computer and their name (1 to 40 characters, in any script).'],
  [
    'keys',
    'One member per Karen output the learner pressed: accepted and refused presses, the presses timed and their summed time in milliseconds.',
  ],
  ['practice', 'The keys in play in adaptive practice, in the order they came in; null before any practice.'],
  [
    'sessions',
    `The learner’s last ${number(HISTORY_LIMIT)} sessions at most, oldest first, one a line: its id, kind ("typing", "arcade" or "adaptive"), page, start (milliseconds since 1970), duration and active time in milliseconds, whether it was finished, characters typed, presses accepted and refused, accuracy in percent and words a minute (and an arcade round’s hits).`,
  ],
];

export default function ProgressFileHelpPage() {
  return (
    <ScreenPage class="help-page">
      <TopBar backHref="/" backLabel="Home" title={pageTitle('/help/progress-file/')} />
      <div class="page-body help-body">
        <section class="help-section">
          <p>
            A progress file holds one learner’s progress on one computer: their key figures, their sessions and the keys
            they have in play in adaptive practice.{' '}
            {BROWSER_EDITION ? 'Export Progress… in the menu' : 'File › Export Progress…'} saves the learner in use’s
            file (named after the learner and the day, ending in {PROGRESS_FILE_SUFFIX}).
            {BROWSER_EDITION
              ? ''
              : ' With a class folder chosen (File › Class Folder…), every learner’s file is also written there after each of their sessions, one file a learner and computer, named after the learner and the two ids.'}{' '}
            The Class Progress page reads them, and nothing in the learner’s own progress changes from reading one.
          </p>
        </section>

        <section class="help-section">
          <h2>What it holds</h2>
          <p>
            The file is JSON text in UTF-8, an object with these members; a program of the same version ignores members
            it does not know.
          </p>
          <dl class="help-list">
            {MEMBERS.map(([member, holds]) => (
              <div key={member}>
                <dt>
                  <code>{member}</code>
                </dt>
                <dd>{holds}</dd>
              </div>
            ))}
          </dl>
          <pre class="help-code" tabIndex={0} aria-label="An example progress file">
            {EXAMPLE}
          </pre>
        </section>

        <section class="help-section">
          <h2>How the class page reads a class</h2>
          <p>
            Files that name the same learner, compared as the program compares names (letter case, the forms of a letter
            and runs of spaces aside), are one learner, from however many computers. A session found in several files
            counts once, by its id; of the files one computer wrote for one learner, the newest gives the key figures.
          </p>
        </section>

        <section class="help-section">
          <h2>What is refused</h2>
          <p>
            A file that is refused is listed with its cause on one line, and the others are still read: a file that is
            not a progress file, one of a newer format, one damaged (the line and column, or the member, where it
            breaks) or cut short, one larger than {number(PROGRESS_FILE_MAX_BYTES)} bytes, one that is not UTF-8 text.
            So is a file with figures no program writes: objects nested more than {PROGRESS_FILE_LIMITS.depth} deep,
            more than {number(PROGRESS_FILE_LIMITS.sessions)} sessions, a name that is not a learner’s name, texts
            longer than a member holds, or a number out of its range.
          </p>
        </section>
      </div>
    </ScreenPage>
  );
}
