#pragma once
// The child window that holds the background picture and the one hosted
// panel container, named "DD". The container fills the window; the picture
// always stays beneath it, so showing the picture never hides a panel.
#include <QWidget>

namespace shell {

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent = nullptr);

    QWidget *picture() const { return picture1_; }
    void showPicture(bool visible);

    // The hosted container, or nullptr.
    QObject *container() const;
    // Removes (and destroys) the hosted container; nothing when there is none.
    void removeContainer();
    // Places obj as the hosted container under the name "DD".
    void adoptContainer(QObject *obj);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QWidget *picture1_;
};

} // namespace shell
