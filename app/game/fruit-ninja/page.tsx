import { ScreenPage, TopBar } from '../../frame/TopBar';

// The frame and top bar until the page itself is built.
export default function FruitNinjaPage() {
  return (
    <ScreenPage>
      <TopBar backHref="/game/" backLabel="Games" title="Fruit Ninja Typing" subtitle="Slice characters by typing them" />
      <div class="page-body" />
    </ScreenPage>
  );
}
