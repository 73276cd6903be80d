// The playing screen: HUD with the time bar, the word card and the skip hint.
import { Hud, HudStat, TimeBar } from '../../shared/game/Hud';
import { InfoIcon } from '../../shared/game/icons';
import { MarkedText } from '../../core/ui/MarkedText';
import { KarenText } from '../../core/ui/KarenText';
import { markRuns } from '../../core/ui/markRuns';
import { wordOf } from '../../core/words/wordlist';
import { wordProgress, type GameState } from './rules';

export interface PlayingProps {
  game: GameState;
  timerPercent: number;
  showWord: boolean;
  flash: boolean;
}

export function Playing({ game, timerPercent, showWord, flash }: PlayingProps) {
  const meaning = game.currentEntry?.meaning ?? '';
  const hint = game.currentEntry ? wordOf(game.currentEntry) : '';
  const cardState = flash ? ' dict-game-card-correct' : game.lastKeyOk ? '' : ' dict-game-card-wrong';
  return (
    <div class="karen-font flex animate-fade-in flex-col gap-4">
      <Hud below={<TimeBar percent={timerPercent} />}>
        <HudStat
          label="Time"
          value={`${game.timeLeft}s`}
          valueClass={game.timeLeft <= 10 ? 'text-accent-red' : undefined}
        />
        <HudStat label="Score" value={game.score} valueClass="text-brand-600" />
        <HudStat label="Words" value={game.wordsDone} />
        <HudStat
          label="Streak"
          value={`${game.streak}x`}
          valueClass={game.streak >= 3 ? 'text-amber-500' : undefined}
        />
      </Hud>

      <div class={`dict-game-card${cardState}`}>
        {showWord && hint !== '' && (
          <div class="dict-game-meaning font-sans">
            <InfoIcon size={16} />
            <span>{hint}</span>
          </div>
        )}
        <div class="mb-4 flex justify-center">
          <span class="dict-game-word-pill min-h-9 rounded-full px-4 py-1 text-xl font-semibold" data-word>
            <KarenText text={meaning} />
          </span>
        </div>
        <div class="dict-game-target" data-target>
          <MarkedText text={meaning} runs={markRuns(meaning, game.typed)} class="dict-marks" />
        </div>
        <div class="dict-game-typed" data-typed>
          {game.typed === '' ? <span class="text-surface-500">Type the word...</span> : <KarenText text={game.typed} />}
        </div>
        <div class="dict-game-word-progress">
          <div class="dict-game-word-progress-fill" style={{ width: `${wordProgress(game.typed, meaning)}%` }} />
        </div>
        {game.streak >= 3 && (
          <span class="race-streak-badge font-sans" style={{ top: '-8px', right: '-8px' }}>
            {game.streak}x Streak!
          </span>
        )}
        {!game.lastKeyOk && <p class="dict-error-msg font-sans">Wrong key - try again</p>}
      </div>

      <p class="text-center font-sans text-xs text-surface-500">
        Press <kbd class="rounded border border-surface-200 bg-surface-50 px-1.5 py-0.5 font-mono text-[11px]">Esc</kbd>{' '}
        to skip this word
      </p>
    </div>
  );
}
