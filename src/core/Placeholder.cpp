namespace kelvane {}
