// The bird game: birds carrying one character each, cleared by the key that types it.
import { pageTitle } from '../../routes';
import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { startGuardedLoad, type WordListSource } from '../../core/words/wordlist';
import type { KeyboardPanelTheme } from '../../shared/keyboard-panel/KeyboardPanel';
import type { StatusStripTheme } from '../../shared/keyboard-panel/StatusStrip';
import { LanePage } from '../../shared/lanes/LanePage';
import type { Difficulty } from '../../shared/lanes/levels';
import { leftmost, type FieldSize } from '../../shared/lanes/round';
import { laneChips, type LaneChipTones } from '../../shared/lanes/status';
import { useLaneRound } from '../../shared/lanes/useLaneRound';
import { BirdMenu } from './BirdMenu';
import { BirdSky } from './BirdSky';
import { BIRD_LEVELS, BUILTIN_BIRD_CHARS, type BirdPools } from './levels';
import { BIRD_RULES, INITIAL_AREA, birdPools, type BirdRound } from './rules';

const STRIP_THEME: StatusStripTheme = {
  box: 'w-full max-w-[620px] 2xl:max-w-[760px]',
  chip: 'rounded-full border border-sky-200 bg-sky-50 px-2.5 py-1 text-xs text-sky-900',
  label: 'opacity-70',
  track: 'bg-sky-100',
  bar: { brand: 'bg-sky-400', amber: 'bg-amber-400', red: 'bg-rose-500' },
};

const PILL = 'rounded-full border px-2.5 py-1 text-xs';

const CHIP_TONES: LaneChipTones = {
  combo: `${PILL} border-amber-200 bg-amber-50 text-amber-700`,
  hearts: `${PILL} border-rose-200 bg-rose-50 text-rose-600`,
  typed: {
    none: `${PILL} border-sky-200 bg-sky-100 text-sky-900`,
    matched: `${PILL} border-emerald-300 bg-emerald-100 text-emerald-800`,
    missed: `${PILL} border-rose-300 bg-rose-100 text-rose-800`,
  },
};

const PANEL_THEME: KeyboardPanelTheme = {
  panel: 'rounded-2xl border-2 border-sky-300 bg-[#47bce9] p-2 xl:rounded-3xl xl:p-3',
  title: 'text-sky-950',
  key: 'border-sky-200 bg-white/90 text-slate-600 shadow-[inset_0_-2px_0_rgba(14,165,233,0.2)]',
  lit: 'border-sky-700 bg-sky-300 text-sky-950 ring-2 ring-sky-600/25',
  matched: 'border-emerald-600 bg-emerald-300 text-emerald-950',
  missed: 'border-rose-600 bg-rose-300 text-rose-950',
  keyName: 'text-slate-400',
};

/** The character of the bird nearest the left edge, or "". */
export function nextTargetChar(round: BirdRound): string {
  return leftmost(round.targets)?.char ?? '';
}

export default function BirdGamePage() {
  const [difficulty, setDifficulty] = useState<Difficulty>('easy');
  const [pools, setPools] = useState<BirdPools>(BUILTIN_BIRD_CHARS);
  const [source, setSource] = useState<WordListSource | null>(null);
  const area = useRef<FieldSize>(INITIAL_AREA);
  const pool = pools[difficulty];
  const level = BIRD_LEVELS[difficulty];
  const lane = useLaneRound(BIRD_RULES, () => ({ pool, level, area: area.current, random: Math.random }));

  useEffect(
    () =>
      startGuardedLoad({
        derive: (records, from) => ({ found: birdPools(records), from }),
        apply: ({ found, from }) => {
          setPools(found);
          setSource(from);
        },
      }).cancel,
    [],
  );

  const start = () => {
    if (pool.length > 0) lane.start();
  };
  const onResize = useCallback((size: FieldSize) => {
    area.current = size;
  }, []);
  const next = nextTargetChar(lane.round);

  return (
    <LanePage
      title={pageTitle('/game/bird/')}
      testId="bird"
      lane={lane}
      strip={{ theme: STRIP_THEME, chips: laneChips(lane.round, next, CHIP_TONES) }}
      next={next}
      panel={{ title: 'Velmora Keyboard', theme: PANEL_THEME }}
      result={{ message: 'Your bird typing result', class: 'max-w-lg', missedLabel: 'Missed Birds' }}
      menu={
        <BirdMenu
          difficulty={difficulty}
          poolSize={pool.length}
          source={source}
          onDifficulty={setDifficulty}
          onStart={start}
        />
      }
      field={() => <BirdSky birds={lane.round.targets} onResize={onResize} />}
    />
  );
}
