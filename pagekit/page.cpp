/*
 * Gives a page its form, its shell context and its QObject parent.
 */
#include "pagekit/page.h"

Page::Page(Ui_MainWindow *ui, PageContext &ctx, QObject *parent) : QObject(parent), ui(ui), ctx(ctx)
{
}
