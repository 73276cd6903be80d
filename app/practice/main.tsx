import { mountPage } from '../frame/mount';
import Page from './page';

mountPage('/practice/', Page);
