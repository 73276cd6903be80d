// What the underwater game reports to its page for the status strip.
import { timerPercent } from '../shared/clock';
import { ROUND_SECONDS, START_LIVES } from './data';
import { nextToken, targetCreature, type GameState, type SeaFeedback, type SeaRound } from './rules';

export interface SeaStatus {
  readonly gameState: GameState;
  readonly timeLeft: number;
  readonly timerPercent: number;
  readonly score: number;
  readonly combo: number;
  readonly lives: number;
  readonly nextTargetToken: string;
  readonly typedFeedback: SeaFeedback | null;
  readonly missedCreatures: number;
  readonly nextTargetWord: string;
}

export const INITIAL_SEA_STATUS: SeaStatus = {
  gameState: 'menu',
  timeLeft: ROUND_SECONDS,
  timerPercent: 100,
  score: 0,
  combo: 0,
  lives: START_LIVES,
  nextTargetToken: '',
  typedFeedback: null,
  missedCreatures: 0,
  nextTargetWord: '',
};

export function seaStatus(round: SeaRound): SeaStatus {
  const target = targetCreature(round.creatures);
  return {
    gameState: round.gameState,
    timeLeft: round.timeLeft,
    timerPercent: timerPercent(round.timeLeft, ROUND_SECONDS),
    score: round.score,
    combo: round.combo,
    lives: round.lives,
    nextTargetToken: nextToken(target),
    typedFeedback: round.typedFeedback,
    missedCreatures: round.missedCreatures,
    nextTargetWord: target?.word ?? '',
  };
}
