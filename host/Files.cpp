// Files of the platform.
