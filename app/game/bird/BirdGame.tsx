// The bird game: menu, sky and keyboard while playing, results. Wires the rules to the loop,
// the clock, the keys and the word list, and reports its status upwards.
import { memo } from 'preact/compat';
import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import type { StateUpdater } from 'preact/hooks';
import { pressAccuracy } from '../../core/progress/keyStats';
import { KEY_OF_OUTPUT } from '../../core/keyboard/keymap';
import { mapKey } from '../../core/keyboard/keymap';
import { useLatestState } from '../shared/useLatestState';
import { useRoundActivity } from '../shared/useRoundActivity';
import { startGuardedLoad } from '../../core/wordlist';
import { KeyboardPanel, type KeyboardPanelTheme } from '../keyboard-panel/KeyboardPanel';
import { useStatusReport } from '../keyboard-panel/useStatusReport';
import { ResultCard, useFrameLoop, useInterval, useTimeout, useWindowKeys } from '../shared';
import { BirdMenu } from './BirdMenu';
import { BirdSky } from './BirdSky';
import { BIRD_KEY_ROWS, BIRD_LEVELS, BUILTIN_BIRD_CHARS, type BirdDifficulty, type BirdPools } from './levels';
import {
  INITIAL_AREA,
  MAX_FRAME_MS,
  MENU_ROUND,
  birdPools,
  classifyKey,
  judgeKey,
  startRound,
  stepFrame,
  tickClock,
  type AreaSize,
  type BirdRound,
} from './rules';
import { birdStatus, nextTargetChar, type BirdStatus } from './status';

const FEEDBACK_MS = 280;

const PANEL_THEME: KeyboardPanelTheme = {
  panel: 'rounded-2xl border-2 border-sky-300 bg-[#47bce9] p-2 xl:rounded-3xl xl:p-3',
  title: 'text-sky-50',
  key: 'border-sky-200 bg-white/90 text-slate-600 shadow-[inset_0_-2px_0_rgba(14,165,233,0.2)]',
  lit: 'border-sky-700 bg-sky-300 text-sky-950 ring-2 ring-sky-600/25',
  matched: 'border-emerald-600 bg-emerald-300 text-emerald-950',
  missed: 'border-rose-600 bg-rose-300 text-rose-950',
  keyName: 'text-slate-400',
};

function BirdGameView({ onStatusChange }: { onStatusChange?: (status: BirdStatus) => void }) {
  const [round, latestRound, commitRound] = useLatestState<BirdRound>(MENU_ROUND);
  const setRound = useCallback(
    (update: StateUpdater<BirdRound>) =>
      commitRound(typeof update === 'function' ? update(latestRound.current) : update),
    [commitRound, latestRound],
  );
  const [difficulty, setDifficulty] = useState<BirdDifficulty>('easy');
  const [pools, setPools] = useState<BirdPools>(BUILTIN_BIRD_CHARS);
  const [shiftLatched, setShiftLatched] = useState(false);
  const [shiftHeld, setShiftHeld] = useState(false);
  const area = useRef<AreaSize>(INITIAL_AREA);
  const feedback = useTimeout();
  const playing = round.gameState === 'playing';
  const activePool = pools[difficulty];
  const level = BIRD_LEVELS[difficulty];
  // A key may clear any of several birds: the round's figures are its hits against all presses.
  const activity = useRoundActivity(playing, () => {
    const { hits, mistakes } = latestRound.current;
    return { chars: hits, accuracy: pressAccuracy(hits, mistakes) };
  });

  useEffect(() => startGuardedLoad({ derive: birdPools, apply: setPools }).cancel, []);

  useFrameLoop(
    (dtMs, now) => {
      const spawn = { pool: activePool, level, area: area.current, random: Math.random };
      setRound((current) => stepFrame(current, now, dtMs / 1000, spawn));
    },
    playing,
    MAX_FRAME_MS,
  );
  useInterval(() => setRound(tickClock), playing ? 1000 : null);

  useWindowKeys(
    playing,
    (event, key) => {
      const kind = classifyKey(key);
      if (kind === 'shift') setShiftHeld(true);
      if (kind !== 'judge') return;
      event.preventDefault();
      const before = latestRound.current;
      const judged = judgeKey(before, key);
      commitRound(judged);
      const output = mapKey(key);
      activity.step(
        judged.mistakes > before.mistakes
          ? { kind: 'refused', output, due: null }
          : { kind: 'accepted', output, completed: false },
        event.timeStamp,
      );
      feedback.start(() => setRound((current) => ({ ...current, typedFeedback: null })), FEEDBACK_MS);
    },
    (_event, key) => {
      if (key === 'Shift') setShiftHeld(false);
    },
  );

  useStatusReport(birdStatus(round), onStatusChange);

  const start = () => {
    if (activePool.length === 0) return;
    feedback.cancel();
    setShiftLatched(false);
    setShiftHeld(false);
    setRound(startRound());
  };
  const onResize = useCallback((size: AreaSize) => {
    area.current = size;
  }, []);
  const toggleShift = useCallback(() => setShiftLatched((latched) => !latched), []);

  if (round.gameState === 'menu') {
    return (
      <BirdMenu difficulty={difficulty} poolSize={activePool.length} onDifficulty={setDifficulty} onStart={start} />
    );
  }

  if (round.gameState === 'finished') {
    const win = round.lives > 0;
    return (
      <div class="karen-font flex h-full items-center justify-center" data-testid="bird-results">
        <ResultCard
          win={win}
          title={win ? 'Time Up!' : 'Game Over!'}
          message="Your bird typing result"
          class="max-w-lg"
          stats={[
            { label: 'Score', value: round.score, valueClass: 'text-brand-600' },
            { label: 'Best Combo', value: `${round.bestCombo}x` },
            { label: 'Missed Birds', value: round.missedBirds, valueClass: 'text-accent-red' },
            { label: 'Mistakes', value: round.mistakes, valueClass: 'text-accent-red' },
          ]}
          onPlayAgain={start}
          onSettings={() => setRound((current) => ({ ...current, gameState: 'menu' }))}
        />
      </div>
    );
  }

  const next = KEY_OF_OUTPUT.get(nextTargetChar(round));
  return (
    <div class="karen-font flex flex-col gap-2" data-testid="bird-playing">
      <BirdSky birds={round.birds} onResize={onResize} />
      <KeyboardPanel
        title="Velmora Keyboard"
        rows={BIRD_KEY_ROWS}
        theme={PANEL_THEME}
        shifted={shiftLatched || shiftHeld}
        litKey={next?.key ?? ''}
        litShift={next?.shift ?? false}
        flash={round.typedFeedback}
        onToggleShift={toggleShift}
      />
    </div>
  );
}

/** Not redrawn when only its page's status strip changes. */
export const BirdGame = memo(BirdGameView);
