// The underwater game: menu, sea and keyboard while playing, results. Wires the rules to the loop,
// the clock, the keys and the word list, and reports its status upwards.
import { memo } from 'preact/compat';
import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import type { StateUpdater } from 'preact/hooks';
import { pressAccuracy } from '../../core/progress/keyStats';
import { useLatestState } from '../shared/useLatestState';
import { useRoundActivity } from '../shared/useRoundActivity';
import { startGuardedLoad, type LoadFailure } from '../../core/wordlist';
import { underwaterWords, type TypableWord } from '../../core/words/content';
import { KeyboardPanel, type KeyboardPanelTheme } from '../keyboard-panel/KeyboardPanel';
import { useStatusReport } from '../keyboard-panel/useStatusReport';
import { ResultCard, useFrameLoop, useInterval, useTimeout, useWindowKeys } from '../shared';
import { SEA_DIFFICULTIES, SEA_KEY_ROWS, type SeaDifficulty } from './data';
import { KEY_OF_OUTPUT, mapKey } from '../../core/keyboard/keymap';
import {
  INITIAL_FIELD,
  MAX_FRAME_MS,
  MENU_ROUND,
  classifyKey,
  judgeKey,
  skipLeftmost,
  startRound,
  stepFrame,
  targetCreature,
  tickClock,
  type FieldSize,
  type SeaRound,
} from './rules';
import { SeaField } from './SeaField';
import { SeaMenu } from './SeaMenu';
import { seaStatus, type SeaStatus } from './status';

const FEEDBACK_MS = 320;
const NO_WORDS = 'No typable Velmora words found in dictionary data.';

const PANEL_THEME: KeyboardPanelTheme = {
  panel:
    'rounded-2xl border-2 border-[#67e8f9] bg-[#43c0ee] p-2 shadow-[inset_0_1px_0_rgba(255,255,255,0.6)] xl:rounded-3xl xl:p-3',
  title: 'text-[#cffafe]',
  key: 'border-[#a5f3fc] bg-white/90 text-[#64748b] shadow-[inset_0_-2px_0_rgba(14,116,144,0.18)]',
  lit: 'border-[#0891b2] bg-[#67e8f9] text-[#083344] ring-2 ring-[rgba(8,145,178,0.24)]',
  matched: 'border-[#059669] bg-[#6ee7b7] text-[#022c22]',
  missed: 'border-[#e11d48] bg-[#fda4af] text-[#4c0519]',
  keyName: 'text-[#94a3b8]',
};

function failureText(failure: LoadFailure): string {
  if (failure.kind === 'status') return `Failed to load words (${failure.status})`;
  return failure.message ?? 'Failed to load words';
}

function UnderwaterGameView({ onStatusChange }: { onStatusChange?: (status: SeaStatus) => void }) {
  const [round, latestRound, commitRound] = useLatestState<SeaRound>(MENU_ROUND);
  const setRound = useCallback(
    (update: StateUpdater<SeaRound>) =>
      commitRound(typeof update === 'function' ? update(latestRound.current) : update),
    [commitRound, latestRound],
  );
  const [difficulty, setDifficulty] = useState<SeaDifficulty>('easy');
  const [words, setWords] = useState<readonly TypableWord[]>([]);
  const [loading, setLoading] = useState(true);
  const [loadError, setLoadError] = useState<string | null>(null);
  const [shiftLatched, setShiftLatched] = useState(false);
  const [shiftHeld, setShiftHeld] = useState(false);
  const field = useRef<FieldSize>(INITIAL_FIELD);
  // The field as last drawn, for deciding whether Escape has anything to skip.
  const shown = useRef(round);
  shown.current = round;
  const feedback = useTimeout();
  const playing = round.gameState === 'playing';
  // A key may advance any of several animals: the round's figures are its hits against all presses.
  const activity = useRoundActivity(playing, () => {
    const { hits, mistakes } = latestRound.current;
    return { chars: hits, accuracy: pressAccuracy(hits, mistakes) };
  });
  const level = SEA_DIFFICULTIES[difficulty];

  useEffect(
    () =>
      startGuardedLoad({
        derive: underwaterWords,
        apply: (found) => {
          setWords(found);
          setLoadError(found.length === 0 ? NO_WORDS : null);
          setLoading(false);
        },
        onFailure: (failure) => {
          setLoadError(failureText(failure));
          setLoading(false);
        },
      }).cancel,
    [],
  );

  useFrameLoop(
    (dtMs, now) => {
      const spawn = { words, level, field: field.current, random: Math.random };
      setRound((current) => stepFrame(current, now, dtMs / 1000, spawn));
    },
    playing,
    MAX_FRAME_MS,
  );
  useInterval(() => setRound(tickClock), playing ? 1000 : null);

  const clearFeedbackSoon = () =>
    feedback.start(() => setRound((current) => ({ ...current, typedFeedback: null })), FEEDBACK_MS);

  useWindowKeys(
    playing,
    (event, key) => {
      const kind = classifyKey(key);
      if (kind === 'shift') setShiftHeld(true);
      if (kind === 'escape') {
        event.preventDefault();
        if (shown.current.creatures.length === 0) return;
        setRound(skipLeftmost);
        clearFeedbackSoon();
      }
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
      clearFeedbackSoon();
    },
    (_event, key) => {
      if (key === 'Shift') setShiftHeld(false);
    },
  );

  useStatusReport(seaStatus(round), onStatusChange);

  const start = () => {
    if (words.length === 0) return;
    feedback.cancel();
    setShiftLatched(false);
    setShiftHeld(false);
    setRound(startRound());
  };
  const onResize = useCallback((size: FieldSize) => {
    field.current = size;
  }, []);
  const toggleShift = useCallback(() => setShiftLatched((latched) => !latched), []);

  if (round.gameState === 'menu') {
    return (
      <SeaMenu
        difficulty={difficulty}
        wordCount={words.length}
        loading={loading}
        loadError={loadError}
        onDifficulty={setDifficulty}
        onStart={start}
      />
    );
  }

  if (round.gameState === 'finished') {
    const win = round.lives > 0;
    return (
      <div class="karen-font flex h-full items-center justify-center" data-testid="sea-results">
        <ResultCard
          win={win}
          title={win ? 'Time Up!' : 'Game Over!'}
          message="Your underwater typing result"
          class="max-w-[36rem]"
          stats={[
            { label: 'Score', value: round.score, valueClass: 'text-brand-600' },
            { label: 'Best Combo', value: `${round.bestCombo}x` },
            { label: 'Missed', value: round.missedCreatures, valueClass: 'text-accent-red' },
            { label: 'Mistakes', value: round.mistakes, valueClass: 'text-accent-red' },
          ]}
          onPlayAgain={start}
          onSettings={() => setRound((current) => ({ ...current, gameState: 'menu' }))}
        />
      </div>
    );
  }

  const target = targetCreature(round.creatures);
  const next = target ? KEY_OF_OUTPUT.get(target.tokens[target.progress]) : undefined;
  return (
    <div class="karen-font flex flex-col gap-2" data-testid="sea-playing">
      <SeaField creatures={round.creatures} targetId={target?.id} onResize={onResize} />
      <KeyboardPanel
        title="Velmora Keyboard • Esc = Skip"
        rows={SEA_KEY_ROWS}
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
export const UnderwaterGame = memo(UnderwaterGameView);
