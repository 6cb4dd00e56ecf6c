#pragma once
// Each page's maker, defined beside its page in the page's own folder. The shell makes its pages
// through these alone, so that a change of one page's class rebuilds that page's files and no
// others.

class Page;
class PageContext;
class QObject;
class Ui_MainWindow;

Page *makeHeatsinkPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);
Page *makeDemoBoardPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);
Page *makeSOAPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);
Page *makeHowlandPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);
Page *makeThreePhasePage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);
Page *makeSchematicEditorPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);
Page *makeSConPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);
Page *makeFilterPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);
Page *makePowerPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);
Page *makeLinearSelectorPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);
Page *makeSwitchingSelectorPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);
Page *makeStabilityPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);
Page *makeBodeGeneratorPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);
