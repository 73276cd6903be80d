import { mountPage } from '../frame/mount';
import Page from './page';

mountPage('/404/', Page);
