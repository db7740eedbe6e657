// The replay's page: steps through the positions that the page's data block holds, redrawing
// the board the program drew. Everything it shows of a piece or a position (symbols, square
// labels, captions) comes from that data; the squares, each with room for a piece, come
// from the drawn board.
(function () {
  "use strict";
  var game = JSON.parse(document.getElementById("game-data").textContent);
  var current = 0;

  // The pieces of a FEN placement by square name.
  function squares(placement) {
    var board = {}, rank = 8, file = 1;
    for (var i = 0; i < placement.length; i++) {
      var c = placement.charAt(i);
      if (c === "/") {
        rank--;
        file = 1;
      } else if (c >= "1" && c <= "8") {
        file += Number(c);
      } else {
        board[String.fromCharCode(96 + file) + rank] = c;
        file++;
      }
    }
    return board;
  }

  function draw(turn) {
    var shown = game.positions[turn], board = squares(shown.placement);
    for (var rank = 1; rank <= 8; rank++) {
      for (var file = 1; file <= 8; file++) {
        var name = String.fromCharCode(96 + file) + rank;
        var group = document.getElementById("square-" + name);
        var look = board[name] ? game.pieces[board[name]] : game.empty;
        var piece = group.querySelector("text");
        piece.textContent = look.symbol;
        if (look.side) {
          piece.setAttribute("class", "piece " + look.side);
        } else {
          piece.removeAttribute("class");
        }
        group.setAttribute("aria-label", name + look.label);
        group.classList.toggle("last", name === shown.from || name === shown.to);
      }
    }
  }

  function show(turn) {
    turn = Math.max(0, Math.min(game.positions.length - 1, turn));
    current = turn;
    draw(turn);
    var shown = game.positions[turn];
    document.getElementById("fen").textContent = shown.fen;
    document.getElementById("to-move").textContent = shown.toMove;
    document.getElementById("turn-shown").textContent = shown.caption;
    var buttons = document.querySelectorAll("#moves button");
    for (var i = 0; i < buttons.length; i++) {
      if (Number(buttons[i].dataset.turn) === turn) {
        buttons[i].setAttribute("aria-current", "step");
        buttons[i].scrollIntoView({ block: "nearest" });
      } else {
        buttons[i].removeAttribute("aria-current");
      }
    }
    var point = document.querySelector('#chart .point[data-turn="' + turn + '"]');
    var mark = document.getElementById("chart-mark");
    mark.setAttribute("cx", point.getAttribute("cx"));
    mark.setAttribute("cy", point.getAttribute("cy"));
    if (location.hash !== "#turn-" + turn) {
      history.replaceState(null, "", "#turn-" + turn);
    }
  }

  function fromHash() {
    var match = /^#turn-(\d+)$/.exec(location.hash);
    show(match ? Number(match[1]) : 0);
  }

  document.getElementById("first").addEventListener("click", function () {
    show(0);
  });
  document.getElementById("back").addEventListener("click", function () {
    show(current - 1);
  });
  document.getElementById("forward").addEventListener("click", function () {
    show(current + 1);
  });
  document.getElementById("last").addEventListener("click", function () {
    show(game.positions.length - 1);
  });
  document.getElementById("moves").addEventListener("click", function (event) {
    var button = event.target.closest("button");
    if (button) {
      show(Number(button.dataset.turn));
    }
  });
  document.getElementById("chart").addEventListener("click", function (event) {
    var points = document.querySelectorAll("#chart .point"), best = 0, distance = Infinity;
    for (var i = 0; i < points.length; i++) {
      var box = points[i].getBoundingClientRect();
      var d = Math.abs(box.left + box.width / 2 - event.clientX);
      if (d < distance) {
        distance = d;
        best = Number(points[i].dataset.turn);
      }
    }
    show(best);
  });
  document.addEventListener("keydown", function (event) {
    var moves = { ArrowRight: current + 1, ArrowLeft: current - 1, Home: 0,
                  End: game.positions.length - 1 };
    if (event.key in moves && !event.altKey && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
      show(moves[event.key]);
    }
  });
  window.addEventListener("hashchange", fromHash);
  document.getElementById("controls").hidden = false;
  fromHash();
})();
