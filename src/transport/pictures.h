// Pictures carried inside the program, and the tile pictures of the tile slots.
#pragma once

namespace lanyu {

class Client;

// Gives tile slot MJ_Image(imageIndex) (0..135) the picture of pictureNumber (0..179).
void SetMJPicture(Client& c, int imageIndex, int pictureNumber);

}  // namespace lanyu
