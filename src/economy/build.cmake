# The web pages' settings (the host and the recharge signing key) ship beside the program.
lanyu_ship_resource(web.ini)
