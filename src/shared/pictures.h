// Pictures carried inside the program, the picture id tables and the tile
// pictures of the tile slots.
//
// Tile numbering: picture p (0..179) = 36 x block + 9 x suit index + face - 1,
// block 0..3 the tiles on the table at screen sides 0..3, block 4 the local
// player's own concealed hand; places 7 and 8 of each block are the standing
// and the lying back. Resource id = 201 + p.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

namespace lanyu {

class Client;
class Image;
class PictureBox;

// The bytes of a resource of the program ("GIF" is the only type it carries;
// the type name is not case-sensitive); empty when there is no such resource.
QByteArray LoadResData(int id, const QString& resourceType);

// Takes a loaded picture: the first frame as an image and the resource's
// bytes, for controls that play the whole animation.
using PictureTarget = std::function<void(const QImage& picture, const QByteArray& bytes)>;

// Puts picture id on the target; 1 when it did, 0 when the resource is missing
// or does not decode (the target then keeps its picture).
int16_t LoadResGif(Client& c, int id, const QString& resourceType, Image& target);
int16_t LoadResGif(Client& c, int id, const QString& resourceType, PictureBox& target);
int16_t LoadResGif(Client& c, int id, const QString& resourceType, const PictureTarget& target);
template <class T>
int16_t LoadResGif2(Client& c, int id, const QString& resourceType, T& target) {
    return LoadResGif(c, id, resourceType, target);
}
// The picture itself; a null image on any failure.
QImage GetResGif(Client& c, int id, const QString& resourceType);

// Fills the picture id tables; after the layout has fixed XScale.
void InitPicIds(Client& c);

// Gives tile slot MJ_Image(imageIndex) (0..135) the picture of pictureNumber
// (0..179); a number out of range is a fault and leaves the slot hidden.
void SetMJPicture(Client& c, int imageIndex, int pictureNumber);

// Picture number of a tile code in a block; -1 when the code has no picture.
int TilePictureNumber(int tileCode, int block);

}  // namespace lanyu
