"""Music generation for Glimmer Squad: scores written in code, saved as MIDI, rendered to OGG."""
