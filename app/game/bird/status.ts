// What the bird game reports to its page for the status strip.
import { timerPercent } from '../shared/clock';
import { ROUND_SECONDS, START_LIVES } from './levels';
import { nearestBird, type BirdFeedback, type BirdRound, type GameState } from './rules';

export interface BirdStatus {
  readonly gameState: GameState;
  readonly timeLeft: number;
  readonly timerPercent: number;
  readonly score: number;
  readonly combo: number;
  readonly lives: number;
  readonly nextTargetChar: string;
  readonly typedFeedback: BirdFeedback | null;
  readonly missedBirds: number;
}

export const INITIAL_BIRD_STATUS: BirdStatus = {
  gameState: 'menu',
  timeLeft: ROUND_SECONDS,
  timerPercent: 100,
  score: 0,
  combo: 0,
  lives: START_LIVES,
  nextTargetChar: '',
  typedFeedback: null,
  missedBirds: 0,
};

export function nextTargetChar(round: BirdRound): string {
  return nearestBird(round.birds)?.char ?? '';
}

export function birdStatus(round: BirdRound): BirdStatus {
  return {
    gameState: round.gameState,
    timeLeft: round.timeLeft,
    timerPercent: timerPercent(round.timeLeft, ROUND_SECONDS),
    score: round.score,
    combo: round.combo,
    lives: round.lives,
    nextTargetChar: nextTargetChar(round),
    typedFeedback: round.typedFeedback,
    missedBirds: round.missedBirds,
  };
}
