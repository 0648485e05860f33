// filled in by the SDL backend
