// Pictures carried inside the program, and the tile pictures of the tile slots.
#pragma once

#include <QString>
#include <cstdint>

namespace lanyu {

class Client;
class Image;

// Gives tile slot MJ_Image(imageIndex) (0..135) the picture of pictureNumber (0..179).
void SetMJPicture(Client& c, int imageIndex, int pictureNumber);

// Puts picture resource id of the given type on target: 1 when it did, 0 when
// anything failed, in which case target keeps its picture.
int16_t LoadResGif(Client& c, int id, const QString& type, Image& target);

// Fills the picture id tables (PicIdTable1, OperationPics, PicIdTable3, ...).
void InitPicIds(Client& c);

}  // namespace lanyu
