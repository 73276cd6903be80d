// A small word list whose figures the tests of the loads, the content and the pages count by hand.
import type { WordRecord } from '../app/core/words/wordlist';

// Lengths in UTF-16 units (one per Myanmar character here) and key outputs noted per record.
export const FIXTURE: WordRecord[] = [
  { word: 'a', meaning: 'က' }, // 1
  { word: 'b', meaning: ' ကခ ' }, // 2 trimmed, 4 as kept
  { word: 'c', meaning: 'ကခ' }, // a repeat
  { word: 'd', meaning: 'ကခဂဃ' }, // 4
  { word: 'd2', meaning: 'ကခဂဃင' }, // 5
  { word: 'e', meaning: 'ကခဂဃငစ' }, // 6
  { word: 'f', meaning: 'ကခဂဃငစဆ' }, // 7
  { word: 'g', meaning: 'ယးကါဝါဲ' }, // 7, six outputs: Shift+Y types "ါဲ"
  { word: 'h', meaning: 'ကခဂဃငစဆဇ' }, // 8
  { word: 'i', meaning: 'ကခဂဃငစဆဇဈ' }, // 9
  { word: 'j', meaning: 'ကခဂဃငစဆဇဈည' }, // 10
  { word: 'k', meaning: 'လာ(ဆါင်း)သး' }, // 11, brackets no key types
  { word: 'l', meaning: 'ကခဂဃငစဆဇဈညကခ' }, // 12
  { word: 'm', meaning: 'ကခဂဃငစဆဇဈညကခဂ' }, // 13
  { word: 'n', meaning: 'ကခဂဃငစဆဇဈည ကခဂဃငစဆဇဈည ကခ' }, // 24, spaces
  { word: 'o', meaning: 'ကခဂဃငစဆဇဈည ကခဂဃငစဆဇဈည ကခဂ' }, // 25
  { word: 'p', meaning: '  ' },
  { word: 'q' },
  { word: 'r', meaning: 7 },
];
