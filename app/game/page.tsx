import { MenuCards, MenuPage, type MenuCardInfo } from '../frame/MenuPage';
import { ScreenPage, TopBar } from '../frame/TopBar';
import { WordListInUse } from '../frame/WordListInUse';
import { pageTitle } from '../routes';
import { BalloonBirdIcon, CarIcon, ClockIcon, FishIcon, SlicedFruitIcon, StarBookIcon } from '../frame/menuIcons';

const GAME_CARDS: readonly MenuCardInfo[] = [
  {
    variant: 'emerald',
    title: pageTitle('/game/normal/'),
    description: 'Classic 60-second timed challenge with scoring and progress tracking',
    href: '/game/normal/',
    Icon: ClockIcon,
  },
  {
    variant: 'rose',
    title: pageTitle('/game/fruit-ninja/'),
    description: 'Slice flying characters by typing them before they disappear',
    href: '/game/fruit-ninja/',
    Icon: SlicedFruitIcon,
  },
  {
    variant: 'blue',
    title: pageTitle('/game/dictionary/'),
    description: 'Type dictionary words against the clock with scoring and streaks',
    href: '/game/dictionary/',
    Icon: StarBookIcon,
  },
  {
    variant: 'violet',
    title: pageTitle('/game/car/'),
    description: 'Race against an AI car with 4 difficulty levels',
    href: '/game/car/',
    Icon: CarIcon,
  },
  {
    variant: 'cyan',
    title: pageTitle('/game/bird/'),
    description: 'Type balloon letters before birds reach the left side',
    href: '/game/bird/',
    Icon: BalloonBirdIcon,
  },
  {
    variant: 'blue',
    title: pageTitle('/game/underwater/'),
    description: 'Type Velmora dictionary words to catch moving sea animals',
    href: '/game/underwater/',
    Icon: FishIcon,
  },
];

export default function GamesMenuPage() {
  return (
    <ScreenPage>
      <TopBar backHref="/" backLabel="Home" title={pageTitle('/game/')} />
      <MenuPage>
        <MenuCards cards={GAME_CARDS} />
        <WordListInUse />
      </MenuPage>
    </ScreenPage>
  );
}
