import { useState } from 'preact/hooks';
import { ScreenPage, TopBar } from '../../frame/TopBar';
import { StatusStrip, type StatusStripTheme } from '../keyboard-panel/StatusStrip';
import { BirdGame } from './BirdGame';
import { INITIAL_BIRD_STATUS, type BirdStatus } from './status';

const STRIP_THEME: StatusStripTheme = {
  box: 'w-full max-w-[620px] 2xl:max-w-[760px]',
  chip: 'rounded-full border border-sky-200 bg-sky-50 px-2.5 py-1 text-xs text-sky-900',
  label: 'opacity-70',
  track: 'bg-sky-100',
  bar: { brand: 'bg-sky-400', amber: 'bg-amber-400', red: 'bg-rose-500' },
};

const PILL = 'rounded-full border px-2.5 py-1 text-xs';

function typedTone(status: BirdStatus): string {
  if (status.typedFeedback === null) return `${PILL} border-sky-200 bg-sky-100 text-sky-900`;
  return status.typedFeedback.matched
    ? `${PILL} border-emerald-300 bg-emerald-100 text-emerald-800`
    : `${PILL} border-rose-300 bg-rose-100 text-rose-800`;
}

function BirdStatusStrip({ status }: { status: BirdStatus }) {
  return (
    <StatusStrip
      theme={STRIP_THEME}
      percent={status.gameState === 'playing' ? status.timerPercent : 0}
      chips={[
        { label: 'Time', value: `${status.timeLeft}s` },
        { label: 'Score', value: status.score },
        { label: 'Combo', value: `${status.combo}x`, tone: `${PILL} border-amber-200 bg-amber-50 text-amber-700` },
        { label: 'Hearts', value: `❤ ${status.lives}/5`, tone: `${PILL} border-rose-200 bg-rose-50 text-rose-600` },
        { label: 'Next', value: status.nextTargetChar || '-' },
        { label: 'Typed', value: status.typedFeedback?.mappedChar ?? '-', tone: typedTone(status) },
        { label: 'Missed', value: status.missedBirds },
      ]}
    />
  );
}

/** The bird game under a top bar whose right side is the game's status strip. */
export default function BirdGamePage() {
  const [status, setStatus] = useState<BirdStatus>(INITIAL_BIRD_STATUS);
  return (
    <ScreenPage>
      <TopBar backHref="/game/" backLabel="Games" title="Bird Typing">
        <BirdStatusStrip status={status} />
      </TopBar>
      <div class="page-body">
        <BirdGame onStatusChange={setStatus} />
      </div>
    </ScreenPage>
  );
}
