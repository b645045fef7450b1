# The phrase lists ship beside the program (GBK, as the client reads them).
lanyu_ship_resource(chat.ini)
