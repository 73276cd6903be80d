import { MenuCards, MenuPage, type MenuCardInfo } from '../frame/MenuPage';
import { ScreenPage, TopBar } from '../frame/TopBar';
import { WordListInUse } from '../frame/WordListInUse';
import { pageTitle } from '../routes';
import { ChartIcon, DocumentIcon, OpenBookIcon, TargetIcon } from '../frame/menuIcons';

const LEARN_CARDS: readonly MenuCardInfo[] = [
  {
    variant: 'blue',
    title: pageTitle('/learn/'),
    description: 'Practice with structured lessons from beginner to expert level',
    href: '/learn/',
    Icon: DocumentIcon,
  },
  {
    variant: 'emerald',
    title: pageTitle('/dictionary/learn/'),
    description: 'Learn real Velmora words with English meanings',
    href: '/dictionary/learn/',
    Icon: OpenBookIcon,
  },
  {
    variant: 'amber',
    title: pageTitle('/practice/'),
    description: 'Texts made for the keys you know, with a new key once you are ready for it',
    href: '/practice/',
    Icon: TargetIcon,
  },
  {
    variant: 'violet',
    title: pageTitle('/progress/'),
    description: 'See your speed and accuracy over time and the keys that hold you back',
    href: '/progress/',
    Icon: ChartIcon,
  },
];

export default function LearnMenuPage() {
  return (
    <ScreenPage>
      <TopBar backHref="/" backLabel="Home" title={pageTitle('/learn-typing/')} />
      <MenuPage>
        <MenuCards cards={LEARN_CARDS} />
        <WordListInUse />
      </MenuPage>
    </ScreenPage>
  );
}
