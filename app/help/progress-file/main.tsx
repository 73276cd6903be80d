import { mountPage } from '../../frame/mount';
import Page from './page';

mountPage('/help/progress-file/', Page);
