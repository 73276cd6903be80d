// What the frame says about the word list: why an import was refused, what an accepted one
// fills, the games a list would leave without words (asked before it is taken), whether to
// give up a teacher's list, that the built-in list is back, and (once) that a kept list was
// found damaged.
import { useCallback, useEffect, useState } from 'preact/hooks';
import { toast } from 'react-toastify';
import type { TextSummary } from '../core/texts/textImport';
import type { ImportSummary } from '../core/words/wordListImport';
import { LESSON_BAND_LIMITS } from '../core/words/limits';
import { EMPTYABLE_PARTS, FALLBACK_PARTS, listGaps, type PartInfo } from '../core/words/wordListGaps';
import { onDamagedWordList, takeDamagedNotice } from '../core/words/wordListStore';
import { KarenText } from '../core/ui/KarenText';
import { isolateQuoted, isolated } from '../core/words/outsideText';
import { MENU_COMMANDS } from './platform';
import { Toasts } from './Toasts';
import { WordListDialog, type DialogAction } from './WordListDialog';
import {
  keepPending,
  onWordListQuestion,
  restoreBuiltinWordList,
  takeAfterReload,
  type PendingList,
  type Question,
  type Refusal,
} from './wordListCommands';

const NOTICE_AREA = 'frame';

export const DAMAGED_NOTICE = `The imported word list could not be read, so the built-in word list is in use. Import it again from ${MENU_COMMANDS.importList}`;
export const BUILT_IN_NOTICE = 'The built-in word list is in use.';

type Shown = Question | { kind: 'imported'; summary: ImportSummary } | { kind: 'text-imported'; summary: TextSummary };

/** A text as a sentence starts with it (a problem, a command's menu path). */
export const capitalised = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);
/** A count as every message prints it: with thousands separators ("3,156"). */
const figure = (n: number) => n.toLocaleString('en-US');
const plural = (n: number, one: string, many = `${one}s`) => `${figure(n)} ${n === 1 ? one : many}`;

/** The line under the problems that counts the rows not shown; null when all are shown. */
export function refusalFooter({ problems, total }: Refusal): string | null {
  const more = total - problems.length;
  if (more <= 0) return null;
  // "row", "record" or "line", as the problems above name them.
  const noun = problems.at(-1)?.where.split(' ')[0] || 'row';
  return `and ${plural(more, `more ${noun}`)} with problems`;
}

/** Why a file was refused; `unchanged` says what stays as it was. */
export function RefusalBody({
  refusal,
  unchanged = 'The word list in use has not changed.',
}: {
  refusal: Refusal;
  unchanged?: string;
}) {
  const { file, sheet, problems, total } = refusal;
  const footer = refusalFooter(refusal);
  // A cause that names the file starts with the name as it is spelled. What the lines quote
  // from the file, and the name, are isolated (outsideText.ts).
  const cause = (message: string) =>
    message.startsWith(file)
      ? isolated(file) + isolateQuoted(message.slice(file.length))
      : isolateQuoted(capitalised(message));
  return (
    <>
      <p>
        <strong class="wordlist-dialog-file">
          <KarenText text={isolated(file)} />
        </strong>
        {sheet === undefined ? '' : ` (the sheet "${isolated(sheet)}")`} was not taken in. {unchanged}
      </p>
      <p class="wordlist-dialog-count">{plural(total, 'problem')}:</p>
      <ul class="wordlist-dialog-problems" data-problems>
        {problems.map((p, i) => (
          <li key={i} class={p.where === '' ? 'wordlist-dialog-cause' : undefined}>
            <KarenText
              text={p.where === '' ? cause(p.message) : isolateQuoted(`${capitalised(p.where)}: ${p.message}`)}
            />
          </li>
        ))}
      </ul>
      {footer !== null && <p class="wordlist-dialog-more">{footer}</p>}
    </>
  );
}

const was = (n: number) => (n === 1 ? 'was' : 'were');
const quotedName = (name: string) => `"${isolated(name)}"`;

/** Words or lines put into the typing order, as a note (none when there were none). */
function orderNote(reordered: number, unit: string): string[] {
  if (reordered === 0) return [];
  return [
    `${plural(reordered, unit)} ${was(reordered)} in Unicode\u2019s storage order and ` +
      `${was(reordered)} put into the typing order the lessons teach.`,
  ];
}

function invisibleNote(removed: number): string[] {
  if (removed === 0) return [];
  return [`${plural(removed, 'invisible character')} (zero-width spaces, byte-order marks) taken out.`];
}

/** What the import did to the file beyond taking its words, one sentence each. */
export function summaryNotes(summary: ImportSummary): string[] {
  // Always how many rows were read and how many became words: a list without repeats too.
  const noun = /\.json$/i.test(summary.file) ? 'record' : 'row';
  const repeats =
    summary.repeats > 0 ? `: ${plural(summary.repeats, 'repeat')} merged (the same Karen and English word again)` : '';
  const notes = [`${plural(summary.rows, noun)} read, ${plural(summary.words, 'word')} taken in${repeats}.`];
  notes.push(...orderNote(summary.reordered, 'word'));
  if (summary.categorySpellingsMerged > 0) {
    const n = summary.categorySpellingsMerged;
    notes.push(
      `${plural(n, 'category spelling')} that ${n === 1 ? 'differs' : 'differ'} from an earlier one only in ` +
        `letter case or spaces ${was(n)} taken as that one.`,
    );
  }
  notes.push(...invisibleNote(summary.invisibleRemoved));
  if (summary.rowsAboveHeader > 0) {
    const n = summary.rowsAboveHeader;
    const above = n === 1 ? 'the row above it was' : `the ${figure(n)} rows above it were`;
    notes.push(`The header is row ${figure(n + 1)}; ${above} skipped.`);
  }
  if (summary.encoding === 'UTF-16') notes.push('Read as UTF-16 text.');
  const lists = summary.sheet?.lists ?? [];
  if (summary.sheet && lists.length > 1) {
    const others = lists.filter((name) => name !== summary.sheet?.name).map(quotedName);
    const named = others.length === 1 ? others[0] : `${others.slice(0, -1).join(', ')} and ${others.at(-1)}`;
    notes.push(
      `Read the sheet ${quotedName(summary.sheet.name)}, the first of ${figure(lists.length)} sheets that hold a ` +
        `word list; ${named} ${was(others.length)} not read. To take in every word, put them on one sheet.`,
    );
  }
  return notes;
}

export function SummaryBody({ summary }: { summary: ImportSummary }) {
  const { figures } = summary;
  const [short, medium, long, longest] = figures.lessonBands.map(figure);
  const pools = figures.dictionaryPools;
  const [a, b, c] = LESSON_BAND_LIMITS;
  const rows: [string, string][] = [
    [
      'Lesson words',
      `${short} up to ${a} characters, ${medium} of ${a + 1} to ${b}, ${long} of ${b + 1} to ${c}, ${longest} longer`,
    ],
    ['Dictionary game', `Easy ${figure(pools.easy)}, Medium ${figure(pools.medium)}, Hard ${figure(pools.hard)}`],
    ['Underwater game', plural(figures.underwater, 'word')],
  ];
  return (
    <>
      <p>
        <strong class="wordlist-dialog-file">
          <KarenText text={isolated(summary.file)} />
        </strong>
        : {plural(summary.words, 'word')} in {plural(summary.categories, 'category', 'categories')} taken in, now used
        by every page.
      </p>
      {summaryNotes(summary).map((note) => (
        <p key={note}>{note}</p>
      ))}
      <dl class="wordlist-dialog-figures" data-figures>
        {rows.map(([label, value]) => (
          <div key={label}>
            <dt>{label}</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
      <GapNotes summary={summary} />
      <p class="wordlist-dialog-note">
        {capitalised(MENU_COMMANDS.builtIn)} goes back to the list the program came with.
      </p>
    </>
  );
}

const needing = (info: PartInfo) => `${info.name} (needs ${info.needs})`;

/** The games a list leaves with nothing to play, and those that keep their built-in exercises. */
function GapNotes({ summary }: { summary: ImportSummary }) {
  const { empty, fallback } = listGaps(summary.figures);
  return (
    <>
      {empty.length > 0 && (
        <p class="wordlist-dialog-note" data-gaps>
          Left without words, their Start off while this list is in use:{' '}
          {empty.map((part) => needing(EMPTYABLE_PARTS[part])).join('; ')}.
        </p>
      )}
      {fallback.length > 0 && (
        <p class="wordlist-dialog-note">
          No words for {fallback.map((part) => needing(FALLBACK_PARTS[part])).join('; ')}: they keep their built-in
          exercises.
        </p>
      )}
    </>
  );
}

/** What an imported text became, and what the import did to it. */
export function TextSummaryBody({ summary }: { summary: TextSummary }) {
  const notes = [
    ...orderNote(summary.reordered, summary.unit),
    ...invisibleNote(summary.invisibleRemoved),
    ...(summary.encoding === 'UTF-16' ? ['Read as UTF-16 text.'] : []),
  ];
  return (
    <>
      <p>
        <strong class="wordlist-dialog-file">
          <KarenText text={isolated(summary.name)} />
        </strong>{' '}
        is kept in My Texts on the lesson page: {plural(summary.exercises, 'exercise')} from{' '}
        {plural(summary.lines, summary.unit)}.
      </p>
      {notes.map((note) => (
        <p key={note}>{note}</p>
      ))}
    </>
  );
}

export const GAPS_TITLE = 'This word list leaves games without words';

/** Asked before a list that leaves games without words is taken. */
export function GapsBody({ pending }: { pending: PendingList }) {
  const { summary } = pending;
  const { empty, fallback } = listGaps(summary.figures);
  return (
    <>
      <p>
        <strong class="wordlist-dialog-file">
          <KarenText text={isolated(summary.file)} />
        </strong>{' '}
        has {plural(summary.words, 'word')} and no problems, but it leaves these without words:
      </p>
      <ul class="wordlist-dialog-gaps" data-gaps>
        {empty.map((part) => (
          <li key={part}>
            {EMPTYABLE_PARTS[part].name}: needs {EMPTYABLE_PARTS[part].needs}
          </li>
        ))}
      </ul>
      <p>
        While this list is in use, their Start button stays off. Add such words to the file and import it again, or use
        the list as it is.
      </p>
      {fallback.length > 0 && (
        <p class="wordlist-dialog-note">
          {fallback.map((part) => FALLBACK_PARTS[part].name).join('; ')}: no words either; they keep their built-in
          exercises.
        </p>
      )}
      <p class="wordlist-dialog-note">Until you choose, the word list in use does not change.</p>
    </>
  );
}

const GAPS_ACTIONS: readonly DialogAction[] = [
  { label: 'Keep the Current List', value: 'keep', focused: true },
  { label: 'Use This List', value: 'use', primary: true },
];

export const BUILT_IN_TITLE = 'Use the built-in word list?';

const BUILT_IN_ACTIONS: readonly DialogAction[] = [
  { label: 'Cancel', value: 'cancel', focused: true },
  { label: 'Use Built-in List', value: 'built-in', primary: true },
];

/** Asked before a teacher's list is given up. */
export function BuiltInBody({ file }: { file: string }) {
  return (
    <>
      <p>
        The pages now use{' '}
        {file === '' ? (
          'an imported list'
        ) : (
          <strong class="wordlist-dialog-file">
            <KarenText text={isolated(file)} />
          </strong>
        )}
        . Going back to the built-in list removes it from the program; to use it again, import the file again (
        {MENU_COMMANDS.importList}).
      </p>
    </>
  );
}

export function WordListMessages() {
  const [shown, setShown] = useState<Shown | null>(null);
  const [notices, setNotices] = useState<string[]>([]);
  const [areaReady, setAreaReady] = useState(false);

  useEffect(() => {
    const after = takeAfterReload();
    if (after?.kind === 'imported' || after?.kind === 'text-imported') setShown(after);
    if (after?.kind === 'built-in') setNotices((n) => [...n, BUILT_IN_NOTICE]);
    const damaged = () => {
      if (takeDamagedNotice()) setNotices((n) => [...n, DAMAGED_NOTICE]);
    };
    damaged();
    const offDamaged = onDamagedWordList(damaged);
    const offRefused = onWordListQuestion(setShown);
    return () => {
      offDamaged();
      offRefused();
    };
  }, []);

  useEffect(() => {
    if (!areaReady || notices.length === 0) return;
    for (const text of notices) toast.info(text, { containerId: NOTICE_AREA, autoClose: 10_000 });
    setNotices([]);
  }, [areaReady, notices]);

  const close = useCallback(() => setShown(null), []);
  const answer = useCallback(
    (value: string) => {
      setShown(null);
      if (shown?.kind === 'gaps' && value === 'use') keepPending(shown.pending);
      if (shown?.kind === 'built-in' && value === 'built-in') restoreBuiltinWordList();
    },
    [shown],
  );
  const ready = useCallback(() => setAreaReady(true), []);
  return (
    <>
      {/* Only once there is something to say: the area listens to every key press. */}
      {(notices.length > 0 || areaReady) && (
        <Toasts position="top-center" containerId={NOTICE_AREA} onMounted={ready} />
      )}
      {shown?.kind === 'refused' && (
        <WordListDialog key={shown.refusal.file} title="Word list not imported" tone="problem" onClose={close}>
          <RefusalBody refusal={shown.refusal} />
        </WordListDialog>
      )}
      {shown?.kind === 'gaps' && (
        <WordListDialog
          key={shown.pending.summary.file}
          title={GAPS_TITLE}
          tone="problem"
          onClose={answer}
          actions={GAPS_ACTIONS}
        >
          <GapsBody pending={shown.pending} />
        </WordListDialog>
      )}
      {shown?.kind === 'built-in' && (
        <WordListDialog title={BUILT_IN_TITLE} tone="problem" onClose={answer} actions={BUILT_IN_ACTIONS}>
          <BuiltInBody file={shown.file} />
        </WordListDialog>
      )}
      {shown?.kind === 'text-refused' && (
        <WordListDialog key={shown.refusal.file} title="Text not imported" tone="problem" onClose={close}>
          <RefusalBody refusal={shown.refusal} unchanged="Your texts have not changed." />
        </WordListDialog>
      )}
      {shown?.kind === 'text-imported' && (
        <WordListDialog title="Text imported" tone="ok" onClose={close}>
          <TextSummaryBody summary={shown.summary} />
        </WordListDialog>
      )}
      {shown?.kind === 'imported' && (
        <WordListDialog title="Word list imported" tone="ok" onClose={close}>
          <SummaryBody summary={shown.summary} />
        </WordListDialog>
      )}
    </>
  );
}
