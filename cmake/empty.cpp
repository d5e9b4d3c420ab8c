// Anchor source of the nesting_core archive; the library code comes from the module objects.
