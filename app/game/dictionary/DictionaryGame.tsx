// The dictionary typing game: loading, menu, playing and results screens over
// the game rules.
import { useEffect, useMemo, useState } from 'preact/hooks';
import { startPlainLoad, type KeptEntry, type WordListSource } from '../../core/words/wordlist';
import { dictionaryPool } from '../../core/words/content';
import { listInUse, noWordsReason } from '../../core/words/wordListGaps';
import { MENU_COMMANDS } from '../../frame/platform';
import { ResultCard } from '../../shared/game/ResultCard';
import { timerPercent } from '../../shared/game/clock';
import { useTimeout } from '../../shared/game/timers';
import { useGameRound } from '../../shared/game/useGameRound';
import { Menu } from './Menu';
import { Playing } from './Playing';
import {
  DICT_GAME_LEVELS,
  DIFFICULTIES,
  FLASH_MS,
  INITIAL_GAME,
  accuracy,
  gameKeyDown,
  startGame,
  tickGame,
  type Difficulty,
} from './rules';

export function DictionaryGame() {
  const [entries, setEntries] = useState<KeptEntry[]>([]);
  const [loading, setLoading] = useState(true);
  const [source, setSource] = useState<WordListSource>({ file: null, words: 0 });
  const [difficulty, setDifficulty] = useState<Difficulty>('easy');
  const [showWord, setShowWord] = useState(true);
  const [flash, setFlash] = useState(false);
  const flashTimer = useTimeout();
  useEffect(() => {
    const load = startPlainLoad({
      onDone: (kept, from) => {
        setEntries(kept);
        setSource(from);
        setLoading(false);
      },
    });
    return load.cancel;
  }, []);

  // The three pools once per load, so a key press never filters the list.
  const pools = useMemo(
    () =>
      Object.fromEntries(DIFFICULTIES.map((d) => [d, dictionaryPool(entries, d)])) as Record<Difficulty, KeptEntry[]>,
    [entries],
  );
  const pool = pools[difficulty];
  const gameRound = useGameRound({
    initial: INITIAL_GAME,
    playing: (g) => g.gameState === 'playing',
    takesKeys: (g) => g.gameState === 'playing' && g.currentEntry !== null,
    tick: tickGame,
    press: (g, press) => {
      const result = gameKeyDown(g, pool, press, Math.random);
      return { ...result, round: result.game };
    },
    // A completed word flashes the card green.
    pressed: ({ completed }) => {
      if (!completed) return;
      setFlash(true);
      flashTimer.start(() => setFlash(false), FLASH_MS);
    },
    // The round's record carries the accuracy its result card shows.
    figures: (g) => {
      return { accuracy: accuracy(g.correctKeys, g.wrongKeys) };
    },
  });
  const game = gameRound.round;
  const playing = game.gameState === 'playing';

  const start = () => {
    flashTimer.cancel();
    setFlash(false);
    gameRound.start(startGame(pool, difficulty, Math.random));
  };

  if (loading) {
    return <div class="flex min-h-[300px] items-center justify-center text-surface-500">Loading dictionary...</div>;
  }
  if (game.gameState === 'menu') {
    return (
      <Menu
        difficulty={difficulty}
        poolSize={pool.length}
        noWords={pool.length === 0 ? noWordsReason(`dictionary-${difficulty}`, source, MENU_COMMANDS) : null}
        listLabel={listInUse(source)}
        showWord={showWord}
        onDifficulty={setDifficulty}
        onToggleWord={() => setShowWord((on) => !on)}
        onStart={start}
      />
    );
  }
  if (playing) {
    const percent = timerPercent(game.timeLeft, DICT_GAME_LEVELS[difficulty].time);
    return <Playing game={game} timerPercent={percent} showWord={showWord} flash={flash} />;
  }
  return (
    <div class="karen-font flex animate-fade-in justify-center">
      <ResultCard
        win
        title="Time's Up!"
        message="Great effort! Here are your results."
        stats={[
          { label: 'Score', value: game.score, valueClass: 'text-brand-600' },
          { label: 'Words', value: game.wordsDone, valueClass: 'text-emerald-600' },
          { label: 'Best Streak', value: `${game.bestStreak}x` },
          { label: 'Accuracy', value: `${accuracy(game.correctKeys, game.wrongKeys)}%` },
        ]}
        onPlayAgain={start}
        onSettings={() => gameRound.update((last) => ({ ...last, gameState: 'menu' }))}
      />
    </div>
  );
}
