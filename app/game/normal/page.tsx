// The normal timed game: a 60-second round of dictionary texts, or of a kept text's exercises.
import type { TargetedMouseEvent } from 'preact';
import { useCallback, useEffect, useState } from 'preact/hooks';
import { startGuardedLoad } from '../../core/words/wordlist';
import { normalGameTexts } from '../../core/words/content';
import { builtinNote } from '../../core/words/wordListGaps';
import { TopBarLead } from '../../frame/TopBar';
import { TimeBar } from '../../shared/game/Hud';
import { ROUND_SECONDS, timerPercent } from '../../shared/game/clock';
import { PlayIcon, RestartIcon } from '../../shared/game/icons';
import { useInterval } from '../../shared/game/timers';
import { useRoundActivity } from '../../shared/game/useRoundActivity';
import { exercisesOf } from '../../core/texts/textStore';
import { useTexts } from '../../shared/practice/useTexts';
import { RoundArea } from './RoundArea';
import { Toasts } from '../../frame/Toasts';
import { shownValue } from '../../core/ui/shownValue';
import {
  BUILTIN_TEXTS,
  INITIAL_ROUND,
  applyTexts,
  completeText,
  isFinished as roundFinished,
  startRound,
  statusOf,
  tickRound,
} from './rules';
import { pageTitle } from '../../routes';

function Chip({ label, value, valueClass }: { label: string; value: string | number; valueClass: string }) {
  return (
    <div class="normal-game-chip">
      <span class="stat-label">{label}</span>
      <span class={`normal-game-chip-value tabular-nums ${valueClass}`}>{shownValue(value)}</span>
    </div>
  );
}

export function NormalGame() {
  const [round, setRound] = useState(INITIAL_ROUND);
  const [note, setNote] = useState<string | null>(null);
  // The word list's texts, and the kept text the rounds draw from instead ("" for none).
  const [listTexts, setListTexts] = useState<readonly string[]>(BUILTIN_TEXTS);
  const [textId, setTextId] = useState('');
  const kept = useTexts(true);
  const finished = roundFinished(round);
  const activity = useRoundActivity(round.running);

  useEffect(() => {
    const load = startGuardedLoad({
      derive: (records, source) => ({ texts: normalGameTexts(records), source }),
      apply: ({ texts, source }) => {
        if (texts.length > 0) setListTexts(texts);
        setNote(texts.length === 0 ? builtinNote('normal', source) : null);
      },
    });
    return load.cancel;
  }, []);

  const chosen = kept.texts?.find((t) => t.id === textId);
  const texts = chosen ? exercisesOf(chosen) : listTexts;
  useEffect(() => setRound((r) => applyTexts(r, texts)), [texts]);

  // A restart during a round keeps the delay, and so the ticking clock.
  useInterval(() => setRound(tickRound), round.running ? 1000 : null);

  // The button gives up the focus as the round starts, so an Enter typed out of
  // habit while playing never presses it again and throws the round away.
  const start = (e: TargetedMouseEvent<HTMLButtonElement>) => {
    e.currentTarget.blur();
    setRound((r) => startRound(r, Math.random));
  };
  const onComplete = useCallback(() => setRound((r) => completeText(r, Math.random)), []);
  const status = statusOf(round);

  return (
    <div class="normal-game-page">
      <header class="page-top-bar normal-game-top-bar">
        <div class="normal-game-top-head">
          <TopBarLead backHref="/game/" backLabel="Games" title={pageTitle('/game/normal/')} />
          <div class="normal-game-top-controls">
            <Chip
              label="Time"
              value={`${round.timeLeft}s`}
              valueClass={round.running && round.timeLeft <= 10 ? 'text-accent-red' : 'text-surface-900'}
            />
            <Chip label="Score" value={round.score} valueClass="text-brand-600" />
            <Chip label="Completed" value={round.completed} valueClass="text-surface-900" />
            <button
              type="button"
              class={`modern-button normal-game-action ${
                finished ? 'bg-linear-135 from-emerald-600 to-emerald-500 text-white shadow-md' : 'button-primary'
              }`}
              onClick={start}
            >
              {round.running ? (
                <>
                  <span class="h-2 w-2 animate-pulse-soft rounded-full bg-white" />
                  Running...
                </>
              ) : finished ? (
                <>
                  <RestartIcon size={16} />
                  Play Again
                </>
              ) : (
                <>
                  <PlayIcon size={16} />
                  Start Game
                </>
              )}
            </button>
          </div>
        </div>
        <TimeBar percent={round.running ? timerPercent(round.timeLeft, ROUND_SECONDS) : 0} />
      </header>
      <RoundArea
        running={round.running}
        isFinished={finished}
        statusText={status.text}
        note={chosen ? null : note}
        sources={kept.texts ?? []}
        sourceId={chosen?.id ?? ''}
        onSource={setTextId}
        exercise={round.currentText}
        completed={round.completed}
        onComplete={onComplete}
        activity={activity}
      />
      <Toasts />
    </div>
  );
}

export default NormalGame;
