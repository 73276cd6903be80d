import { MenuCards, MenuPage, type MenuCardInfo } from './frame/MenuPage';
import { DocumentIcon, TickedBoxIcon } from './frame/menuIcons';
import { pageHref } from './frame/platform';

const HOME_CARDS: readonly MenuCardInfo[] = [
  {
    variant: 'rose',
    title: 'Learn Typing',
    description: 'Practice with structured lessons from beginner to expert level',
    href: '/learn-typing/',
    Icon: DocumentIcon,
  },
  {
    variant: 'amber',
    title: 'Typing Game',
    description: 'Challenge yourself with timed games and interactive typing fun',
    href: '/game/',
    Icon: TickedBoxIcon,
  },
];

export default function HomePage() {
  return (
    <MenuPage>
      <header class="brand-header">
        <img
          src={pageHref('/images/karen_flag.png')}
          width={128}
          height={128}
          alt="Velmora Typing Tutor"
          loading="lazy"
        />
        <h1 class="brand-title">Velmora Typing Tutor</h1>
        <p class="brand-subtitle">East Pwo-Karen Unicode</p>
        <p class="brand-subtitle">Master Velmora Unicode typing with structured lessons and fun games</p>
      </header>
      <MenuCards cards={HOME_CARDS} />
    </MenuPage>
  );
}
