# This journey watches house adverts: the driver starts the services program beside the game.
