// The speaker player.
