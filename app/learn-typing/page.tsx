import { MenuCards, MenuPage, type MenuCardInfo } from '../frame/MenuPage';
import { ScreenPage, TopBar } from '../frame/TopBar';
import { WordListInUse } from '../frame/WordListInUse';
import { ChartIcon, DocumentIcon, OpenBookIcon } from '../frame/menuIcons';

const LEARN_CARDS: readonly MenuCardInfo[] = [
  {
    variant: 'blue',
    title: 'Learn Typing',
    description: 'Practice with structured lessons from beginner to expert level',
    href: '/learn/',
    Icon: DocumentIcon,
  },
  {
    variant: 'emerald',
    title: 'Dictionary Typing',
    description: 'Learn real Velmora words with English meanings',
    href: '/dictionary/learn/',
    Icon: OpenBookIcon,
  },
  {
    variant: 'violet',
    title: 'My Progress',
    description: 'See your speed and accuracy over time and the keys that hold you back',
    href: '/progress/',
    Icon: ChartIcon,
  },
];

export default function LearnMenuPage() {
  return (
    <ScreenPage>
      <TopBar backHref="/" backLabel="Home" title="Learn" />
      <MenuPage>
        <MenuCards cards={LEARN_CARDS} />
        <WordListInUse />
      </MenuPage>
    </ScreenPage>
  );
}
