export function PlaceholderPage({ title }: { title: string }) {
  return (
    <div class="screen-page">
      <h1 class="page-top-title">{title}</h1>
    </div>
  );
}
