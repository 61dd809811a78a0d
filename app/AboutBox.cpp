#include "AboutBox.h"

#include "CloseOnlyBox.h"
#include "Dialogs.h"
#include "ErrorReport.h"
#include "HelpLinks.h"
#include "Icons.h"

#include <QFrame>

#include <QMouseEvent>
#include <algorithm>

namespace app {
namespace {

// The inner panel's items are placed as on a 345 x 238 panel inset 5 pixels.
constexpr int kInset = 5;

QPoint at(int x, int y)
{
    return QPoint(kInset + x, kInset + y);
}

} // namespace

TAboutForm::TAboutForm(Dialogs& dialogs, QWidget* parent, QString programFolder)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint)
    , dialogs_(dialogs)
    , programFolder_(programFolder.isEmpty() ? ProgramFolder() : std::move(programFolder))
    , lblVersion(new QLabel(this))
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QString::fromUtf8("关于"));
    setFixedSize(355, 238 + 2 * kInset);
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setPixmap(AppIcon().pixmap(32, 32));
    icon->setGeometry(QRect(at(11, 9), QSize(32, 32)));

    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont bold = font();
    bold.setPixelSize(14);
    bold.setBold(true);
    lblVersion->setFont(bold);
    lblVersion->setGeometry(QRect(at(46, 16), QSize(290, 20)));

    addLine(48);
    addLink("lblWebSite", "官网", WebSiteUrl(), 118, 80);
    addLink("lblSupport", "客服", SupportMailUrl(), 117, 99);

    auto* rights = new QLabel(QString::fromUtf8("© 2024 Veltrano 开发组 版权所有"), this);
    rights->setObjectName(QStringLiteral("lblRights"));
    rights->setGeometry(QRect(at(63, 143), QSize(274, 18)));
    addLine(163);

    auto* hint = new QLabel(QString::fromUtf8("点击空白处关闭"), this);
    hint->setObjectName(QStringLiteral("lblCloseHint"));
    hint->setStyleSheet(QStringLiteral("color: #808080;"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setGeometry(QRect(at(8, 205), QSize(329, 18)));
}

QLabel* TAboutForm::addLink(const char* name, const char* caption, const QUrl& url, int x, int y)
{
    auto* link = new QLabel(this);
    link->setObjectName(QString::fromLatin1(name));
    link->setText(QStringLiteral("<a href=\"%1\" style=\"color:#0000ff;\">%2</a>")
                      .arg(url.toString(), QString::fromUtf8(caption)));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setCursor(Qt::PointingHandCursor);
    link->setGeometry(QRect(at(x, y), QSize(28, 18)));
    links_.push_back(link);
    connect(link, &QLabel::linkActivated, this, [this](const QString& address) {
        RunGuarded([&] { dialogs_.openUrl(QUrl(address)); });
    });

    // The address itself, beside the link.
    auto* address
        = new QLabel(url.scheme() == QLatin1String("mailto") ? url.path() : url.toString(), this);
    address->setObjectName(QString::fromLatin1(name) + QStringLiteral("Address"));
    address->setStyleSheet(QStringLiteral("color: #606060;"));
    address->setGeometry(QRect(at(x + 34, y), QSize(200, 18)));
    return link;
}

void TAboutForm::addLine(int y)
{
    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(QRect(at(8, y), QSize(329, 2)));
}

void TAboutForm::showEvent(QShowEvent* event)
{
    lblVersion->setText(VersionText(programFolder_));
    centreOnParent();
    DeclareCloseOnlyBox(*this);
    QDialog::showEvent(event);
}

void TAboutForm::centreOnParent()
{
    // Placed by its inner area, which is known before the window manager has framed the box
    // for the first time: the frame's size is not, so placing the frame would put the first
    // showing off-centre.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        const QPoint centre = owner->geometry().center();
        setGeometry(QRect(centre - QPoint(width() / 2, height() / 2), size()));
    }
}

void TAboutForm::mousePressEvent(QMouseEvent* event)
{
    // A press on a link is the link's (it opens on release), which a link label leaves to
    // its parent: it must not close the box under it.
    QWidget* under = childAt(event->position().toPoint());
    if (std::find(links_.begin(), links_.end(), under) != links_.end())
        return;
    if (event->button() == Qt::LeftButton) {
        accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

} // namespace app
