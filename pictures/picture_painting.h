#pragma once
// A picture being painted in memory, in the format it will be saved in, so
// that nothing touches its file until the whole picture is ready.

#include <QByteArray>
#include <QImage>
#include <memory>
#include <string>

#include "pictures/picture_format.h"
#include "pictures/picture_image.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

class PicturePainting {
public:
    // Starts a white picture of width × height pixels at `dotsPerInch` (a
    // vector picture is then width × 72 / dotsPerInch points wide). Raises
    // InOutError naming `name` (the file it is for) when it cannot be painted.
    PicturePainting(PictureFormat format, int width, int height, const std::string& name,
                    int dotsPerInch = kPictureDotsPerInch);
    ~PicturePainting();
    PicturePainting(const PicturePainting&) = delete;
    PicturePainting& operator=(const PicturePainting&) = delete;

    // The canvas to draw on, until Bytes() is called.
    Canvas& canvas();

    // Ends the painting and returns the file's bytes. Raises InOutError when
    // the picture could not be made.
    QByteArray Bytes();

    // Ends the painting of a PNG picture and returns its image, for the
    // screen. Raises InOutError as Bytes() does.
    QImage Image();

private:
    struct Painting;
    void End();

    PictureFormat format_;
    std::string name_;
    std::unique_ptr<Painting> painting_;
};

}  // namespace quillon
