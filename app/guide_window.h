#pragma once
// The user's guide in a window of the program's own: Qt renders the HTML
// page and its pictures, so no browser is needed; a link out of the guide
// opens in the desktop's browser where there is one.

#include <QTextBrowser>
#include <QWidget>

namespace quillon {

class GuideWindow : public QWidget {
public:
    GuideWindow();

    // Shows the page at `path` (an existing file), raised over the others,
    // with the page's title and the program's version as the window's.
    void Show(const QString& path);

    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

// The application's one guide window, made when first asked for.
GuideWindow& TheGuideWindow();

}  // namespace quillon
