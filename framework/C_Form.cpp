/*
 * Builds the two plain window bases and the OK/cancel dialog. The plain windows share buildExit
 * and differ in how Enter moves, the hint and the menu text. Each records its name as the current
 * form at show and clears it on destruction only if it still holds that name.
 */
#include "C_Filter.h"
#include "C_Form.h"
#include "C_Form5.h"
#include "U_NORTA.h"

#include <ui/Guard.h>

#include <QApplication>
#include <QMenu>
#include <QToolButton>

namespace {

// What both plain windows share: the exit button and its Esc menu item.
template <class Form>
void buildExit(Form *f, const QString &hint, const QString &menuCaption)
{
    f->KeyPreview = true;
    f->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                      | Qt::WindowCloseButtonHint);
    f->B_Sair = f->AddSpeedButton(QStringLiteral("B_Sair"), QObject::tr("&Sair"), hint);
    f->PopupMenu3 = new QMenu(f);
    f->PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    // Esc triggers this item, which clicks B_Sair only while that button is enabled and visible.
    f->Sair1 = f->AddMenuItem(f->PopupMenu3, QStringLiteral("Sair1"), menuCaption, QKeySequence(Qt::Key_Escape), f->B_Sair);
    ui::on(f->B_Sair, &QToolButton::clicked, f, [f] { f->B_SairClick(); });
    f->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(f, &QWidget::customContextMenuRequested, f,
                     [f](const QPoint &p) { f->PopupMenu3->popup(f->mapToGlobal(p)); });
}

} // namespace

TF_Single_Form::TF_Single_Form(QWidget *parent) : TF_Global_Form(parent)
{
    // Enter goes to the next column inside a classic grid and to the next control elsewhere.
    EnterBehaviour = EnterKey::NextControlGridColumn;
    buildExit(this, tr("Cerra la pantalla"), tr("&Salir"));
}

TF_Single_Form::~TF_Single_Form()
{
    // Another form may have become current since; its name is left alone.
    if (NomeFormAtual() == objectName()) NomeFormAtual().clear();
}

void TF_Single_Form::FormCreate()
{
    QApplication::processEvents();
}

void TF_Single_Form::FormShow()
{
    NomeFormAtual() = objectName();
}

TF_Single_Form5::TF_Single_Form5(QWidget *parent) : TF_Global_Form5(parent)
{
    EnterBehaviour = EnterKey::NextControlButMemo;
    buildExit(this, tr("Fechar a tela"), tr("&Sair"));
}

TF_Single_Form5::~TF_Single_Form5()
{
    if (NomeFormAtual() == objectName()) NomeFormAtual().clear();
}

void TF_Single_Form5::FormCreate()
{
    QApplication::processEvents();
}

void TF_Single_Form5::FormShow()
{
    NomeFormAtual() = objectName();
}

TFilter::TFilter(QWidget *parent) : TF_Global_Form(parent)
{
    setWindowTitle(QStringLiteral("Filter"));
    KeyPreview = true;
    EnterBehaviour = EnterKey::NextControlButMemo;
    B_OK = AddSpeedButton(QStringLiteral("B_OK"), tr("&OK"));
    B_Cancela = AddSpeedButton(QStringLiteral("B_Cancela"), tr("&Cancela"));
    // Both buttons reach the virtual handlers, so a derived dialog overrides them instead of
    // reconnecting.
    ui::on(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    ui::on(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
}
