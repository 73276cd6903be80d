// The underwater game: sea animals carrying a word each, typed token by token.
import { pageTitle } from '../../routes';
import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { startGuardedLoad, type LoadFailure, type WordListSource } from '../../core/words/wordlist';
import { noWordsReason } from '../../core/words/wordListGaps';
import { MENU_COMMANDS } from '../../frame/platform';
import type { KeyboardPanelTheme } from '../../shared/keyboard-panel/KeyboardPanel';
import type { StatusStripTheme } from '../../shared/keyboard-panel/StatusStrip';
import { LanePage } from '../../shared/lanes/LanePage';
import type { Difficulty } from '../../shared/lanes/levels';
import { leftmost, type FieldSize } from '../../shared/lanes/round';
import { laneChips, type LaneChipTones } from '../../shared/lanes/status';
import { useLaneRound } from '../../shared/lanes/useLaneRound';
import { SEA_DIFFICULTIES } from './data';
import { underwaterWords, type TypableWord } from '../../core/words/content';
import { INITIAL_FIELD, SEA_RULES, nextToken } from './rules';
import { SeaField } from './SeaField';
import { SeaMenu } from './SeaMenu';

const STRIP_THEME: StatusStripTheme = {
  box: 'w-full max-w-[980px] rounded-xl border border-[#a5f3fc] bg-white/[0.92] px-2.5 py-1.5 shadow-sm',
  chip: 'rounded-md bg-[#ecfeff] px-2 py-0.5 text-[10px] text-[#155e75]',
  label: 'opacity-75',
  track: 'bg-[#cffafe]',
  bar: { brand: 'bg-[#06b6d4]', amber: 'bg-[#fbbf24]', red: 'bg-[#f43f5e]' },
};

const CHIP = 'rounded-md px-2 py-0.5 text-[10px]';

const CHIP_TONES: LaneChipTones = {
  combo: `${CHIP} bg-[#ecfeff] text-amber-600`,
  hearts: `${CHIP} bg-[#ecfeff] text-rose-600`,
  typed: { matched: `${CHIP} bg-emerald-100 text-emerald-800`, missed: `${CHIP} bg-rose-100 text-rose-700` },
};

const PANEL_THEME: KeyboardPanelTheme = {
  panel:
    'rounded-2xl border-2 border-[#67e8f9] bg-[#43c0ee] p-2 shadow-[inset_0_1px_0_rgba(255,255,255,0.6)] xl:rounded-3xl xl:p-3',
  title: 'text-[#083344]',
  key: 'border-[#a5f3fc] bg-white/90 text-[#475569] shadow-[inset_0_-2px_0_rgba(14,116,144,0.18)]',
  lit: 'border-[#0891b2] bg-[#67e8f9] text-[#083344] ring-2 ring-[rgba(8,145,178,0.24)]',
  matched: 'border-[#059669] bg-[#6ee7b7] text-[#022c22]',
  missed: 'border-[#e11d48] bg-[#fda4af] text-[#4c0519]',
  keyName: 'text-[#94a3b8]',
};

function failureText(failure: LoadFailure): string {
  if (failure.kind === 'status') return `Failed to load words (${failure.status})`;
  return failure.message ?? 'Failed to load words';
}

export default function UnderwaterPage() {
  const [difficulty, setDifficulty] = useState<Difficulty>('easy');
  const [words, setWords] = useState<readonly TypableWord[]>([]);
  const [loading, setLoading] = useState(true);
  const [loadError, setLoadError] = useState<string | null>(null);
  const [source, setSource] = useState<WordListSource | null>(null);
  const field = useRef<FieldSize>(INITIAL_FIELD);
  const level = SEA_DIFFICULTIES[difficulty];
  const lane = useLaneRound(SEA_RULES, () => ({ words, level, field: field.current, random: Math.random }));

  useEffect(
    () =>
      startGuardedLoad({
        derive: (records, from) => ({ found: underwaterWords(records), from }),
        apply: ({ found, from }) => {
          setWords(found);
          setSource(from);
          setLoadError(found.length === 0 ? noWordsReason('underwater', from, MENU_COMMANDS) : null);
          setLoading(false);
        },
        onFailure: (failure) => {
          setLoadError(failureText(failure));
          setLoading(false);
        },
      }).cancel,
    [],
  );

  const start = () => {
    if (words.length > 0) lane.start();
  };
  const onResize = useCallback((size: FieldSize) => {
    field.current = size;
  }, []);
  const target = leftmost(lane.round.targets);
  const next = nextToken(target);

  return (
    <LanePage
      title={pageTitle('/game/underwater/')}
      testId="sea"
      lane={lane}
      strip={{
        theme: STRIP_THEME,
        chips: [
          ...laneChips(lane.round, next, CHIP_TONES),
          { label: 'Target:', value: target?.word || '-', truncate: true },
        ],
      }}
      next={next}
      panel={{ title: 'Velmora Keyboard • Esc = Skip', theme: PANEL_THEME }}
      result={{ message: 'Your underwater typing result', class: 'max-w-[36rem]', missedLabel: 'Missed' }}
      menu={
        <SeaMenu
          difficulty={difficulty}
          wordCount={words.length}
          source={source}
          loading={loading}
          loadError={loadError}
          onDifficulty={setDifficulty}
          onStart={start}
        />
      }
      field={() => <SeaField creatures={lane.round.targets} targetId={target?.id} onResize={onResize} />}
    />
  );
}
