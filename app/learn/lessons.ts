// The lesson course as data: levels, the built-in exercises shown until the
// word list has loaded (and kept when it fails), and the key groups of the drills.

export type LessonLevel = 'beginner' | 'intermediate' | 'advanced' | 'expert';

export const LESSON_LEVELS: readonly { readonly id: LessonLevel; readonly label: string }[] = [
  { id: 'beginner', label: 'Beginner' },
  { id: 'intermediate', label: 'Intermediate' },
  { id: 'advanced', label: 'Advanced' },
  { id: 'expert', label: 'Expert' },
];

/** The level the progress page opens for the learner's weakest keys; offered only then. */
export const WEAK_LEVEL = { id: 'weak', label: 'Weak Keys' } as const;

/** The texts a teacher or learner brought, each cut into exercises. */
export const TEXTS_LEVEL = { id: 'texts', label: 'My Texts' } as const;

export type PageLevel = LessonLevel | typeof WEAK_LEVEL.id | typeof TEXTS_LEVEL.id;

export type ExerciseLists = Readonly<Record<LessonLevel, readonly string[]>>;

export const BUILTIN_LESSONS: ExerciseLists = {
  beginner: [
    'က ခ ဂ ဃ င စ ဆ ဈ ည တ ထ ဒ ဓ န ပ ဖ ဗ ဘ မ ယ ရ လ ဝ သ ဟ အ',
    '၁ ၂ ၃ ၄ ၅ ၆ ၇ ၈ ၉ ၀',
    'ေ ိ ီ ု ူ ါ ာ ဲ ့ ံ း ျ ြ ှ ွ ် ္',
    'ကေါ ခါ ဂိ ဃီ ငု စူ ဆာ တဲ နံ ပ့ ဖး မြ လျ သှ ဟွ',
  ],
  intermediate: [
    'ကို ခါး ဘာ မေး နာ တူ ပြီး ရေ လို သာ ဟုတ် ကဲ့ အို',
    'ကျွန် တို့ သည် ပြည် ထောင် စု မြန် မာ နိုင် ငံ တွင် နေ ထိုင် ကြ သည်',
    'မင်္ဂလာ ပါ ကျေးဇူး တင် ပါ သည် ဘယ် သို့ သွား မည် နည်း',
    'စာ ဖတ် ရန် စာ ရေး ရန် စာ သင် ရန် စာ လေ့ ကျင့် ရန်',
  ],
  advanced: [
    'ပညာ ရေး သည် လူ တိုင်း အတွက် အရေး ကြီး သော အရာ ဖြစ် သည် ပညာ တတ် သူ သည် ဘဝ တွင် အောင် မြင် မှု ရ ရှိ နိုင် သည်',
    'ကျန်း မာ ရေး သည် ချမ်း သာ ရေး ဖြစ် သည် ကျန်း မာ မှ အလုပ် လုပ် နိုင် မည် အလုပ် လုပ် နိုင် မှ ချမ်း သာ မည်',
    'သဘာ ဝ ပတ် ဝန်း ကျင် ကို ထိန်း သိမ်း ကာ ကွယ် ရန် လူ တိုင်း တွင် တာ ဝန် ရှိ သည်',
    'မိဘ ဆရာ သမား တို့ အား ရိုသေ လေးစား ပါ သူ တို့ သည် ကျွန်ုပ် တို့ ၏ လမ်း ညွှန် များ ဖြစ် ကြ သည်',
  ],
  expert: [
    'ဒီမို ကရေ စီ စနစ် တွင် ပြည် သူ တို့ ၏ အခွင့် အရေး များ ကို ကာ ကွယ် ပေး ပြီး တရား မျှ တ မှု ရှိ သော အုပ် ချုပ် ရေး စနစ် ဖြင့် နိုင် ငံ ကို တည် ဆောက် ရ မည်',
    'နည်း ပညာ ခေတ် တွင် ဒစ် ဂျစ် တယ် ကျွမ်း ကျင် မှု သည် မရှိ မ ဖြစ် လို အပ် ပြီး ကွန် ပျူ တာ အင် တာ နက် တို့ ကို တတ် မြောက် ရန် လို အပ် သည်',
    'ယဉ် ကျေး မှု အမွေ အနှစ် များ ကို ထိန်း သိမ်း ကာ ကွယ် ခြင်း သည် မျိုး ဆက် သစ် များ အတွက် အလွန် အရေး ကြီး သော တာ ဝန် တစ် ရပ် ဖြစ် သည်',
    'စည်း လုံး ညီ ညွတ် မှု သည် အင် အား ဖြစ် သည် ခွဲ ခြား မှု ကင်း စင် သော လူ့ အဖွဲ့ အစည်း ကို တည် ဆောက် ကြ ပါ စို့',
  ],
};

/** Physical keys of the four drills, row by row, index fingers first. */
export const KEY_GROUPS: readonly (readonly string[])[] = [
  ['f', 'j', 'd', 'k', 's', 'l', 'a', ';', 'g', 'h'],
  ['r', 'u', 'e', 'i', 'w', 'o', 'q', 'p', 't', 'y'],
  ['v', 'm', 'c', ',', 'x', '.', 'z', '/', 'b', 'n'],
  ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0'],
];
