// A bird carrying a balloon with one character. Drawn once per bird; only its position changes.
import { memo } from 'preact/compat';

function BirdDrawing() {
  return (
    <svg viewBox="0 0 120 80" class="h-14 w-[78px] xl:h-[62px] xl:w-[88px] 2xl:h-[68px] 2xl:w-24" aria-hidden="true">
      {/* tail, body and head facing left */}
      <path
        d="M92 40 L116 30 L110 44 L118 54 L92 50 Z"
        fill="#fff"
        stroke="#1f2937"
        stroke-width="3"
        stroke-linejoin="round"
      />
      <ellipse cx="64" cy="46" rx="32" ry="20" fill="#fff" stroke="#1f2937" stroke-width="3" />
      <circle cx="34" cy="32" r="16" fill="#fff" stroke="#1f2937" stroke-width="3" />
      {/* small red cap */}
      <path
        d="M22 22 Q32 8 46 20 Q34 18 22 22 Z"
        fill="#ef4444"
        stroke="#1f2937"
        stroke-width="2"
        stroke-linejoin="round"
      />
      {/* beak */}
      <path d="M19 30 L4 35 L19 39 Z" fill="#facc15" stroke="#1f2937" stroke-width="2.5" stroke-linejoin="round" />
      {/* eye with a glint */}
      <circle cx="30" cy="30" r="4" fill="#111827" />
      <circle cx="28.6" cy="28.6" r="1.3" fill="#fff" />
      {/* swept-back wing */}
      <path
        d="M54 42 Q74 18 100 30 Q82 38 74 54 Q62 52 54 42 Z"
        fill="#f1f5f9"
        stroke="#1f2937"
        stroke-width="2.5"
        stroke-linejoin="round"
      />
    </svg>
  );
}

function BalloonBirdView({ char, color }: { char: string; color: string }) {
  const small = char.length > 1;
  return (
    <div class="flex h-[152px] w-[78px] flex-col items-center xl:h-[170px] xl:w-[88px] 2xl:h-[186px] 2xl:w-24">
      <div
        class={`relative flex h-[84px] w-[66px] shrink-0 justify-center rounded-[40px_40px_34px_34px] border-[3px] bg-linear-to-b shadow-md xl:h-[94px] xl:w-[74px] 2xl:h-[102px] 2xl:w-[82px] ${color}`}
      >
        <span class="absolute top-3 left-3 h-4 w-2.5 rotate-[25deg] rounded-full bg-white/70" />
        <span class="absolute top-8 left-2.5 h-1.5 w-1.5 rounded-full bg-white/60" />
        <span
          class={`relative mt-2 font-black leading-none text-slate-900 ${
            small ? 'text-[32px] xl:text-[38px] 2xl:text-[42px]' : 'text-[44px] xl:text-[50px] 2xl:text-[56px]'
          }`}
          data-char={char}
        >
          {char}
        </span>
      </div>
      <div class="h-1.5 w-2.5 shrink-0 rounded-b-full bg-slate-500" />
      <div class="w-0.5 grow bg-slate-400" />
      <BirdDrawing />
    </div>
  );
}

export const BalloonBird = memo(BalloonBirdView);
