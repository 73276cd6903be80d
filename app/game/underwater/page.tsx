import { useState } from 'preact/hooks';
import { ScreenPage, TopBar } from '../../frame/TopBar';
import { StatusStrip, type StatusStripTheme } from '../keyboard-panel/StatusStrip';
import { INITIAL_SEA_STATUS, type SeaStatus } from './status';
import { UnderwaterGame } from './UnderwaterGame';

const STRIP_THEME: StatusStripTheme = {
  box: 'w-full max-w-[980px] rounded-xl border border-[#a5f3fc] bg-white/[0.92] px-2.5 py-1.5 shadow-sm',
  chip: 'rounded-md bg-[#ecfeff] px-2 py-0.5 text-[10px] text-[#155e75]',
  label: 'opacity-75',
  track: 'bg-[#cffafe]',
  bar: { brand: 'bg-[#06b6d4]', amber: 'bg-[#fbbf24]', red: 'bg-[#f43f5e]' },
};

const CHIP = 'rounded-md px-2 py-0.5 text-[10px]';

function typedTone(status: SeaStatus): string | undefined {
  if (status.typedFeedback === null) return undefined;
  return status.typedFeedback.matched ? `${CHIP} bg-emerald-100 text-emerald-800` : `${CHIP} bg-rose-100 text-rose-700`;
}

function SeaStatusStrip({ status }: { status: SeaStatus }) {
  return (
    <StatusStrip
      theme={STRIP_THEME}
      percent={status.gameState === 'playing' ? status.timerPercent : 0}
      chips={[
        { label: 'Time', value: `${status.timeLeft}s` },
        { label: 'Score', value: status.score },
        { label: 'Combo', value: `${status.combo}x`, tone: `${CHIP} bg-[#ecfeff] text-amber-600` },
        { label: 'Hearts', value: `❤ ${status.lives}/5`, tone: `${CHIP} bg-[#ecfeff] text-rose-600` },
        { label: 'Next', value: status.nextTargetToken || '-' },
        { label: 'Typed', value: status.typedFeedback?.mappedToken ?? '-', tone: typedTone(status) },
        { label: 'Missed', value: status.missedCreatures },
        { label: 'Target:', value: status.nextTargetWord || '-', truncate: true },
      ]}
    />
  );
}

/** The underwater game under a top bar whose right side is the game's status strip. */
export default function UnderwaterPage() {
  const [status, setStatus] = useState<SeaStatus>(INITIAL_SEA_STATUS);
  return (
    <ScreenPage>
      <TopBar backHref="/game/" backLabel="Games" title="Underwater Sea Animal Typing">
        <SeaStatusStrip status={status} />
      </TopBar>
      <div class="page-body">
        <UnderwaterGame onStatusChange={setStatus} />
      </div>
    </ScreenPage>
  );
}
