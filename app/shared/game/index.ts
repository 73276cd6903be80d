// The pieces every game page shares: timers, frame loop, size hooks,
// the HUD, stat cards and the result card.
export { useInterval, useTimeout, type OneShot } from './timers';
export { useFrameLoop, MAX_FRAME_STEP_MS } from './useFrameLoop';
export { useResizeObserver, type ElementSize } from './useResizeObserver';
export { ROUND_SECONDS, timerPercent, timeBarTone } from './clock';
export { useGameRound, type GameRound, type GameRoundRules, type JudgedPress } from './useGameRound';
export { Hud, HudStat, TimeBar } from './Hud';
export { StatCard, type StatCardProps } from './StatCard';
export { ResultCard, type ResultCardProps } from './ResultCard';
export { GameIcon, StarIcon, SadFaceIcon, PlayIcon, RestartIcon, InfoIcon } from './icons';
