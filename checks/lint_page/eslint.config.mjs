// How checks/lint_page_script.sh holds orvant-replay's page script: a classic script in the
// syntax every browser reads, with only the browser's globals it names here, under ESLint's
// recommended rules and a few more; every finding fails the check.
import js from "@eslint/js";

export default [
  js.configs.recommended,
  {
    files: ["**/*.js"],
    languageOptions: {
      ecmaVersion: 5,
      sourceType: "script",
      globals: {
        document: "readonly",
        history: "readonly",
        location: "readonly",
        window: "readonly",
      },
    },
    linterOptions: { reportUnusedDisableDirectives: "error" },
    rules: {
      eqeqeq: "error",
      "no-implicit-globals": "error",
      "no-shadow": "error",
      strict: ["error", "function"],
    },
  },
];
